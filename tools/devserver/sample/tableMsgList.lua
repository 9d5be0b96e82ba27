-- Remote switches of the development server.
return {
    ["gameTyep1.0.3"] = 0,
    gameTyepGX = 1,
    reloadlENd = 1,
    verifyIDCard = 0,
    cclog = -1,
}
