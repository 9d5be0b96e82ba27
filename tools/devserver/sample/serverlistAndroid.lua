-- Game servers of the development server: id = {status, ip, name, bNew, index, cCreate}.
return {
    [0] = {status = 1, ip = "https://127.0.0.1:8096", name = "开发一服", bNew = 1, index = 1, cCreate = 0},
    [1] = {status = 0, ip = "https://127.0.0.1:8096", name = "维护服", bNew = 0, index = 2, cCreate = 0},
}
