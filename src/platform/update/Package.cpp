// Publisher check and staged unpacking of update packages (OpenSSL EVP, libzip).
#include "platform/update/Package.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

#include "platform/fs/FileUtils.h"

namespace pf {
namespace {

namespace fs = std::filesystem;

// The archive is opened read-only and nothing in it is changed, so it is discarded rather than
// closed with zip_close, which is the call that writes changes back.
struct ZipDiscard {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileClose {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
struct BioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};
struct PkeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct FileClose {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

using ZipPtr = std::unique_ptr<zip_t, ZipDiscard>;

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char holding a byte above 127 can be.
std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Succeeds only if as many bytes were read as the file system reported, so a file that shrinks or
// fails part-way gives false instead of a short buffer. On false the content of `out` is not to be
// used.
bool readWholeFile(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::error_code ec;
    auto size = fs::file_size(p, ec);
    if (ec) return false;
    out.resize(size);
    in.read(out.data(), static_cast<std::streamsize>(size));
    return static_cast<size_t>(in.gcount()) == size;
}

// One entry of the package, checked and ready to extract.
struct Entry {
    zip_uint64_t index = 0;
    fs::path rel;  // relative path inside the storage folder, normalised
    bool isDir = false;
    zip_uint64_t size = 0;  // declared uncompressed size
};

// The entry name as a relative path, or a reason to refuse it. Backslashes count as
// separators so that a name meant for another system cannot climb out either.
std::optional<fs::path> relativeEntryPath(std::string_view name, std::string& why) {
    if (name.empty()) {
        why = "empty entry name";
        return std::nullopt;
    }
    // The second-character test refuses drive prefixes such as "C:", and with them any other name
    // that has a colon in that place.
    if (name.front() == '/' || name.front() == '\\' || (name.size() >= 2 && name[1] == ':')) {
        why = "absolute entry path";
        return std::nullopt;
    }
    fs::path rel;
    size_t start = 0;
    // The bound is <= so that a name ending in a slash gets one last, empty part, which is skipped
    // below. After the final part `start` becomes size + 1 and the loop ends.
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part == "..") {
            why = "entry path climbs with ..";
            return std::nullopt;
        }
        if (!part.empty() && part != ".") {
            // `rel` is empty until the first real component is added, so the reserved prefixes are
            // refused at the top level only. "./.unpack-x" is still caught because "." adds
            // nothing, while "a/.unpack-x" is allowed.
            if (rel.empty() &&
                (part.substr(0, kUnpackStagingPrefix.size()) == kUnpackStagingPrefix ||
                 part.substr(0, kDownloadWorkPrefix.size()) == kDownloadWorkPrefix)) {
                why = "entry takes the name of a work folder";
                return std::nullopt;
            }
            rel /= fs::path(std::string(part));
        }
        start = end + 1;
    }
    return rel;
}

// True when p lies inside root (both absolute and normalised) and is not root itself.
bool strictlyInside(const fs::path& root, const fs::path& p) {
    auto [r, q] = std::mismatch(root.begin(), root.end(), p.begin(), p.end());
    if (r != root.end()) {
        // A trailing empty element of root ("/a/b/") matches anything.
        return r->empty() && std::next(r) == root.end() && q != p.end();
    }
    return q != p.end();
}

// Refuses links and special files: zip tools on Unix keep the file mode in the upper
// 16 bits of the external attributes.
bool entryTypeAllowed(zip_t* za, zip_uint64_t index, std::string& why) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attr = 0;
    if (zip_file_get_external_attributes(za, index, 0, &opsys, &attr) != 0) return true;
    if (opsys != ZIP_OPSYS_UNIX) return true;
    // An attribute value of 0x81A40000 gives mode 0100644, whose type bits say regular file;
    // 0xA1FF0000 gives 0120777, a symlink. Type 0 means the archive recorded permissions at most,
    // and is accepted below.
    const unsigned type = (attr >> 16) & S_IFMT;
    if (type == S_IFLNK) {
        why = "symlink entry";
        return false;
    }
    if (type != 0 && type != S_IFREG && type != S_IFDIR) {
        why = "special file entry";
        return false;
    }
    return true;
}

// Removes the staging folder on every way out.
struct StagingDir {
    fs::path path;
    ~StagingDir() {
        if (path.empty()) return;
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Writes one checked entry to `dest`, which lies in the staging folder. A partial file left by a
// failure needs no cleanup here, as the caller's StagingDir removes it.
PackageResult extractEntry(zip_t* za, const Entry& e, const fs::path& dest) {
    std::error_code ec;
    if (e.isDir) {
        fs::create_directories(dest, ec);
        if (ec) return PackageResult::fail(PackageFault::WriteFailed, "cannot create folder");
        return {};
    }
    // A zip may list "a/b.txt" without an entry for "a/", so parent folders are made here and not
    // expected from earlier entries.
    fs::create_directories(dest.parent_path(), ec);
    if (ec) return PackageResult::fail(PackageFault::WriteFailed, "cannot create folder");
    std::unique_ptr<zip_file_t, ZipFileClose> zf(zip_fopen_index(za, e.index, 0));
    if (!zf) return PackageResult::fail(PackageFault::BadArchive, "cannot open entry");
    std::unique_ptr<std::FILE, FileClose> out(std::fopen(dest.c_str(), "wb"));
    if (!out) return PackageResult::fail(PackageFault::WriteFailed, "cannot create file");
    std::vector<char> buf(64 * 1024);
    zip_uint64_t written = 0;
    for (;;) {
        // Reading goes on until zip_fread returns 0, even once the declared size is reached:
        // libzip checks the CRC at the end of the data and reports a mismatch as a negative
        // result. Stopping early would skip that check and miss surplus bytes.
        zip_int64_t n = zip_fread(zf.get(), buf.data(), buf.size());
        if (n < 0) return PackageResult::fail(PackageFault::BadArchive, "entry unreadable");
        if (n == 0) break;
        // The declared sizes passed the limits; a stream that runs on is cut off here.
        written += static_cast<zip_uint64_t>(n);
        // Tested before the write, so no more than the declared size reaches the disk.
        if (written > e.size)
            return PackageResult::fail(PackageFault::BadArchive, "entry longer than declared");
        if (std::fwrite(buf.data(), 1, static_cast<size_t>(n), out.get()) != static_cast<size_t>(n))
            return PackageResult::fail(PackageFault::WriteFailed, "cannot write file");
    }
    // Closed by hand because buffered data may first hit the disk here, and a full disk would show
    // up only in this result. release() gives up ownership so that the deleter does not close the
    // file a second time.
    if (std::fclose(out.release()) != 0)
        return PackageResult::fail(PackageFault::WriteFailed, "cannot write file");
    if (written != e.size)
        return PackageResult::fail(PackageFault::BadArchive, "entry shorter than declared");
    return {};
}

// An Ed25519 key in its one PEM form ("PUBLIC KEY", no header lines: the fixed algorithm
// header and the 32 key bytes), read straight into a key: OpenSSL's general reader first
// sets up every decoder it has, which costs more than the whole check. Nothing for any
// other text.
EVP_PKEY* readEd25519PublicKey(BIO* bio) {
    static constexpr unsigned char kHeader[] = {0x30, 0x2a, 0x30, 0x05, 0x06, 0x03,
                                                0x2b, 0x65, 0x70, 0x03, 0x21, 0x00};
    char* name = nullptr;
    char* header = nullptr;
    unsigned char* der = nullptr;
    long len = 0;
    EVP_PKEY* key = nullptr;
    // The order of the tests matters: the strings exist only after a successful read, and the
    // length must be exactly 12 + 32 = 44 before the header comparison and the key read touch
    // `der`.
    if (PEM_read_bio(bio, &name, &header, &der, &len) == 1 &&
        std::string_view(name) == "PUBLIC KEY" && *header == '\0' &&
        len == static_cast<long>(sizeof kHeader + 32) &&
        std::equal(std::begin(kHeader), std::end(kHeader), der))
        key = EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, der + sizeof kHeader, 32);
    // These run on every outcome. After a failed read the pointers are null, which OPENSSL_free
    // accepts.
    OPENSSL_free(name);
    OPENSSL_free(header);
    OPENSSL_free(der);
    // A failed attempt here is not final, so its errors are dropped from OpenSSL's per-thread
    // queue before the caller tries the general reader.
    ERR_clear_error();
    return key;
}

}  // namespace

std::string expectedPackageMd5(std::string_view urlOrPath) {
    // The query goes first because it may itself hold slashes and dots: "AB12.zip?from=/x.y" would
    // otherwise give "x" instead of "ab12".
    std::string_view s = urlOrPath.substr(0, urlOrPath.find_first_of("?#"));
    if (auto slash = s.find_last_of('/'); slash != std::string_view::npos)
        s.remove_prefix(slash + 1);
    // Only the last extension is dropped, so "ab.tar.zip" gives "ab.tar". A URL ending in a slash
    // gives an empty string, which verifyPackage refuses.
    if (auto dot = s.find_last_of('.'); dot != std::string_view::npos) s = s.substr(0, dot);
    return lower(s);
}

bool verifyEd25519(std::string_view data, std::string_view signature, const fs::path& publicKeyPem,
                   std::string* why) {
    // Each refusal leaves through this helper, so OpenSSL's error queue is emptied and does not
    // confuse later, unrelated OpenSSL calls on the thread.
    auto fail = [&](const char* reason) {
        ERR_clear_error();
        if (why) *why = reason;
        return false;
    };
    std::unique_ptr<BIO, BioFree> bio(BIO_new_file(publicKeyPem.c_str(), "r"));
    if (!bio) return fail("public key file unreadable");
    std::unique_ptr<EVP_PKEY, PkeyFree> key(readEd25519PublicKey(bio.get()));
    if (!key) {
        // Any other form goes through OpenSSL's general reader, for its verdict.
        if (BIO_reset(bio.get()) < 0) return fail("public key file unreadable");
        key.reset(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    }
    if (!key) return fail("public key unreadable");
    // Needed because the general reader also accepts other key types, such as RSA.
    if (EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_ED25519) return fail("not an Ed25519 key");
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    // The digest argument is null because Ed25519 does its own hashing; naming a digest makes the
    // call fail. For the same reason the data is passed whole in one EVP_DigestVerify call, not in
    // updates.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return fail("verifier unavailable");
    // The result is 1 for a match, 0 for a mismatch and can be negative on an error, so it is
    // compared with 1 and not tested for being non-zero.
    if (EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                         signature.size(), reinterpret_cast<const unsigned char*>(data.data()),
                         data.size()) != 1)
        return fail("signature does not verify");
    return true;
}

// Reads the package into memory once and runs both checks over that buffer, the md5 first. An
// empty expected md5 is a mismatch.
PackageResult verifyPackage(const fs::path& zipPath, std::string_view expectedMd5,
                            std::string_view signature, const fs::path& publicKeyPem) {
    std::string bytes;
    if (!readWholeFile(zipPath, bytes))
        return PackageResult::fail(PackageFault::BadArchive, "package unreadable");
    const std::string want = lower(expectedMd5);
    if (want.empty() || md5Hex(bytes) != want)
        return PackageResult::fail(PackageFault::Md5Mismatch, "md5 differs from package name");
    std::string why;
    if (!verifyEd25519(bytes, signature, publicKeyPem, &why))
        return PackageResult::fail(PackageFault::BadSignature, why);
    return {};
}

// Works in three passes: check all entries and the storage folder, extract to staging, then rename
// into place. Nothing is written during the first, so any return before create_directories(root)
// leaves the disk untouched.
PackageResult unpackPackage(const fs::path& zipPath, const fs::path& storageDir,
                            const UnpackLimits& limits) {
    int err = 0;
    // ZIP_CHECKCONS makes libzip apply stricter consistency checks to the archive and refuse it on
    // a mismatch.
    ZipPtr za(zip_open(zipPath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err));
    if (!za) return PackageResult::fail(PackageFault::BadArchive, "not a zip archive");

    std::error_code ec;
    // The root is resolved in the same way as the targets below. If the storage folder were
    // reached through a symlink and left unresolved, the component comparison would refuse
    // legitimate entries.
    fs::path root = fs::weakly_canonical(fs::absolute(storageDir, ec), ec);
    if (ec) return PackageResult::fail(PackageFault::WriteFailed, "storage folder unusable");

    // Check every entry before anything is written.
    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    if (count < 0) return PackageResult::fail(PackageFault::BadArchive, "not a zip archive");
    std::vector<Entry> entries;
    // `listed` holds the normalised names already seen, `files` the file entries, and `dirs` the
    // folder entries plus the parents implied by other entries.
    std::set<fs::path> files, dirs, listed;
    zip_uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* rawName = zip_get_name(za.get(), index, ZIP_FL_ENC_RAW);
        if (!rawName) return PackageResult::fail(PackageFault::BadArchive, "entry without name");
        std::string_view name(rawName);
        std::string why;
        auto rel = relativeEntryPath(name, why);
        if (!rel) return PackageResult::fail(PackageFault::UnsafeEntry, why);
        if (!entryTypeAllowed(za.get(), index, why))
            return PackageResult::fail(PackageFault::UnsafeEntry, why);
        // back() is valid because relativeEntryPath has already refused empty names. The raw name
        // is used since the normalised path no longer has its trailing slash.
        const bool isDir = name.back() == '/' || name.back() == '\\';
        if (rel->empty()) {
            if (isDir) continue;  // "./": the storage folder itself
            return PackageResult::fail(PackageFault::UnsafeEntry, "entry without a file name");
        }
        if (!listed.insert(*rel).second)
            return PackageResult::fail(PackageFault::BadArchive, "two entries name one path");
        zip_stat_t st;
        zip_stat_init(&st);
        // libzip marks in `valid` which fields it filled in; without the size bit, st.size means
        // nothing.
        if (zip_stat_index(za.get(), index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            return PackageResult::fail(PackageFault::BadArchive, "entry without a size");
        const zip_uint64_t size = isDir ? 0 : st.size;
        // Written as a subtraction because total + size could wrap around for a huge declared
        // size. `total` never exceeds the limit, so the difference cannot go below zero: with a
        // limit of 512 MiB and 500 MiB counted, an entry of up to 12 MiB passes.
        if (size > limits.maxTotalBytes - total)
            return PackageResult::fail(PackageFault::TooLarge, "unpacks to more than the limit");
        total += size;
        // Resolving through what already exists catches symlinks in the storage folder.
        fs::path target = fs::weakly_canonical(root / *rel, ec);
        if (ec || !strictlyInside(root, target))
            return PackageResult::fail(PackageFault::UnsafeEntry, "entry resolves outside");
        // For "a/b/c.txt" this adds "a/b" and then "a"; the parent of a single relative component
        // is empty, which ends the loop.
        for (fs::path p = rel->parent_path(); !p.empty(); p = p.parent_path()) dirs.insert(p);
        if (isDir)
            dirs.insert(*rel);
        else
            files.insert(*rel);
        entries.push_back({index, *rel, isDir, size});
    }
    const auto packageSize = fs::file_size(zipPath, ec);
    if (ec) return PackageResult::fail(PackageFault::BadArchive, "package unreadable");
    // Dividing the total avoids an overflow in packageSize * maxRatio. With a ratio of 200, a
    // 1000-byte package may unpack to 200199 bytes, since the division rounds down; 200200 is
    // refused. A maxRatio of 0 turns the check off.
    if (limits.maxRatio > 0 && total / limits.maxRatio > packageSize)
        return PackageResult::fail(PackageFault::TooLarge, "unpacks to too many times its size");
    // Catches an archive with both a file "a" and "a/b.txt". It runs after the loop because the
    // two may come in either order.
    for (const auto& f : files) {
        if (dirs.count(f))
            return PackageResult::fail(PackageFault::BadArchive, "entry is file and folder");
    }
    // What is already in the storage folder must let every file and folder take its place.
    for (const auto& f : files) {
        // symlink_status does not follow links, so a link to a folder does not count as a folder
        // here; the later rename replaces the link itself. The folder check below uses status, so
        // a link to a folder may serve as a folder.
        if (fs::is_directory(fs::symlink_status(root / f, ec)))
            return PackageResult::fail(PackageFault::WriteFailed, "a folder stands in the way");
    }
    for (const auto& d : dirs) {
        auto st = fs::status(root / d, ec);
        if (fs::exists(st) && !fs::is_directory(st))
            return PackageResult::fail(PackageFault::WriteFailed, "a file stands in the way");
    }

    // Extract everything into a staging folder inside the storage folder (same file
    // system, so the final moves are renames), then move into place.
    fs::create_directories(root, ec);
    if (ec) return PackageResult::fail(PackageFault::WriteFailed, "cannot create storage folder");
    std::string pattern = (root / (std::string(kUnpackStagingPrefix) + "XXXXXX")).string();
    // mkdtemp replaces the X characters in `pattern` itself, so afterwards the string is the path
    // of the new folder.
    if (!mkdtemp(pattern.data()))
        return PackageResult::fail(PackageFault::WriteFailed, "cannot create staging folder");
    StagingDir staging{pattern};
    for (const auto& e : entries) {
        auto r = extractEntry(za.get(), e, staging.path / e.rel);
        if (!r.ok()) return r;
    }
    // Reached only when all entries were extracted whole. Folders are created in place and files
    // renamed one by one, so existing folders keep their other contents. What remains in staging
    // goes when `staging` is destroyed.
    for (const auto& e : entries) {
        const fs::path dest = root / e.rel;
        if (e.isDir) {
            fs::create_directories(dest, ec);
            if (ec) return PackageResult::fail(PackageFault::WriteFailed, "cannot create folder");
            continue;
        }
        fs::create_directories(dest.parent_path(), ec);
        if (ec) return PackageResult::fail(PackageFault::WriteFailed, "cannot create folder");
        fs::rename(staging.path / e.rel, dest, ec);
        if (ec)
            return PackageResult::fail(PackageFault::WriteFailed, "cannot move file into place");
    }
    return {};
}

}  // namespace pf
