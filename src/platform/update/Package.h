// Update packages: the publisher check (md5 name and Ed25519 signature) and the staged,
// path-safe unpacking of a package zip into the storage folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace pf {

// Why a package was refused; None when it was accepted.
enum class PackageFault {
    None,
    Md5Mismatch,   // the package's md5 is not the name it was published under
    BadSignature,  // no valid publisher signature (or no usable public key)
    UnsafeEntry,   // an entry would land outside the storage folder, or is a link
    BadArchive,    // not a readable zip, or an entry fails its CRC
    WriteFailed,   // a file could not be created or moved in the storage folder
};

struct PackageResult {
    PackageFault fault = PackageFault::None;
    std::string detail;  // a short reason for the log; never holds file contents

    bool ok() const { return fault == PackageFault::None; }
    static PackageResult fail(PackageFault f, std::string why) { return {f, std::move(why)}; }
};

// The md5 a package must have: its file name without directories, query and extension
// ("http://h/UpdatePackage/ab12.zip" gives "ab12"), lower-cased.
std::string expectedPackageMd5(std::string_view urlOrPath);

// True when `signature` is a valid Ed25519 signature of `data` under the public key in
// the PEM file `publicKeyPem`. Any unreadable key, non-Ed25519 key or bad signature gives
// false, with the reason in *why when given.
bool verifyEd25519(std::string_view data, std::string_view signature,
                   const std::filesystem::path& publicKeyPem, std::string* why = nullptr);

// Checks the package file before anything is unpacked: its md5 must equal `expectedMd5`
// (compared case-insensitively) and `signature` must verify over its bytes.
PackageResult verifyPackage(const std::filesystem::path& zipPath, std::string_view expectedMd5,
                            std::string_view signature, const std::filesystem::path& publicKeyPem);

// Name prefix of the staging folders that unpackPackage makes inside the storage folder.
inline constexpr std::string_view kUnpackStagingPrefix = ".unpack-";

// Unpacks the zip into `storageDir`. Every entry is checked first: absolute paths, ".."
// components, paths that resolve outside the storage folder (also through a symlink
// already there), and link or special-file entries refuse the whole package. Entries
// are extracted to a staging folder inside `storageDir` and moved into place only when
// all of them were extracted; a refused or unreadable package leaves the storage
// folder as it was. Existing files are replaced.
PackageResult unpackPackage(const std::filesystem::path& zipPath,
                            const std::filesystem::path& storageDir);

}  // namespace pf
