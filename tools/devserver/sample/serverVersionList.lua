return {
    {dec = "开发服务器的示例版本说明。", version = "1.111.6"},
}
