// Making signed update packages: Ed25519 key pairs, signatures and "<md5>.zip" packages.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mkpackage {

// Writes a new Ed25519 key pair: the private key as PKCS#8 PEM (file mode 0600) and the
// public key as SubjectPublicKeyInfo PEM. False, with the reason in *why, on failure.
bool generateKeyPair(const std::string& privatePem, const std::string& publicPem,
                     std::string* why = nullptr);

// The 64-byte Ed25519 signature of `data` under the private key in `privatePem`.
std::optional<std::string> signEd25519(std::string_view data, const std::string& privatePem,
                                       std::string* why = nullptr);

// Zips every regular file below `folder` (names relative to it, "/" separated, in sorted
// order, with a fixed time stamp so that the same folder gives the same package) and
// writes "<md5>.zip" and its signature "<md5>.zip.sig" into `outDir`. Returns the
// package's file name. A folder holding a symlink or special file is refused.
std::optional<std::string> makePackage(const std::string& folder, const std::string& outDir,
                                       const std::string& privatePem, std::string* why = nullptr);

}  // namespace mkpackage
