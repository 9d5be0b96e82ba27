// Entry point of the client.
#include <cstdio>

#include "platform/module/Module.h"

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    std::printf("client: %zu modules registered\n", pf::moduleNames().size());
    return 0;
}
