-- Player groups: {group number, join key}. Sample values only.
return {
    {"10000", "00000000000000000000000000000000000000000000000000000000000000aa"},
}
