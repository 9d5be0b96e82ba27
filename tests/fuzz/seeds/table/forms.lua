-- every form
local list = {
  'a', x = 1, ["k"] = 'v'; [2.5] = true, {nested = {false}},
  0x1F, -0x10, 1e3, .5, -1.5e-3, 'esc\\ \" \' \n\t\r',
}
return list;
