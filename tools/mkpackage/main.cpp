// mkpackage: makes signed update packages and Ed25519 key pairs.
//   mkpackage genkey <private.pem> <public.pem>
//   mkpackage pack <folder> <out-folder> <private.pem>   (prints the package's file name)
#include <cstdio>
#include <string>

#include "mkpackage/PackageMaker.h"

int main(int argc, char** argv) {
    const std::string cmd = argc > 1 ? argv[1] : "";
    std::string why;
    if (cmd == "genkey" && argc == 4) {
        if (mkpackage::generateKeyPair(argv[2], argv[3], &why)) return 0;
    } else if (cmd == "pack" && argc == 5) {
        if (auto name = mkpackage::makePackage(argv[2], argv[3], argv[4], &why)) {
            std::printf("%s\n", name->c_str());
            return 0;
        }
    } else {
        std::fprintf(stderr,
                     "usage: mkpackage genkey <private.pem> <public.pem>\n"
                     "       mkpackage pack <folder> <out-folder> <private.pem>\n");
        return 2;
    }
    std::fprintf(stderr, "mkpackage: %s\n", why.c_str());
    return 1;
}
