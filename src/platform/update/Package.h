// Update packages: the publisher check (md5 name and Ed25519 signature) and the staged,
// path-safe unpacking of a package zip into the storage folder.
#pragma once

#include <cstdint>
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
    BadArchive,    // not a readable zip, an entry fails its CRC or its declared size, or
                   // two entries name the same path
    TooLarge,      // it would unpack to more than the limits allow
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

// Name prefixes of the work folders made inside the storage folder: unpackPackage's
// staging folders and the update manager's download folders. Both are removed at the
// next start when a run left them, so no package may ship a top-level name with either.
inline constexpr std::string_view kUnpackStagingPrefix = ".unpack-";
inline constexpr std::string_view kDownloadWorkPrefix = ".download-";

// Bounds on what one package may write: the declared sizes of its files added up, and
// that total against the package's own size (a hostile deflate stream packs about a
// thousand bytes into one).
struct UnpackLimits {
    std::uint64_t maxTotalBytes = std::uint64_t{512} << 20;
    std::uint64_t maxRatio = 200;
};

// Unpacks the zip into `storageDir`. Every entry is checked first: absolute paths, ".."
// components, paths that resolve outside the storage folder (also through a symlink
// already there), top-level names of the work folders, link or special-file entries,
// two entries that name the same path once normalised ("a.txt", "./a.txt") and declared
// sizes beyond `limits` refuse the whole package. Entries are extracted to a staging
// folder inside `storageDir`, each stopped as soon as it runs past its declared size,
// and moved into place only when all of them were extracted whole; a refused or
// unreadable package leaves the storage folder as it was. Existing files are replaced.
PackageResult unpackPackage(const std::filesystem::path& zipPath,
                            const std::filesystem::path& storageDir,
                            const UnpackLimits& limits = {});

}  // namespace pf
