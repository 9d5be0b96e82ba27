// Signed update packages with libzip and OpenSSL EVP (Ed25519).
#include "mkpackage/PackageMaker.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/fs/FileUtils.h"

namespace mkpackage {
namespace {

namespace fs = std::filesystem;

// Makes Ed25519 key pairs, signs data with a private key read from PEM, and packs a folder into a
// zip with a separate signature file. makePackage() builds the archive under a temporary name,
// reads the finished bytes back, has signEd25519() sign them and names the file after their MD5,
// so name and signature both come from the bytes as written. OpenSSL objects sit in unique_ptrs
// with the deleters defined here, so early returns free them.
struct BioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};
struct PkeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, PkeyFree>;

// Returns false so that bool functions can return the call itself; functions returning an optional
// drop the result with a comma and return nullopt. Clearing the OpenSSL error queue keeps old
// errors from showing up in a later call on this thread. A null why is allowed.
bool fail(std::string* why, std::string reason) {
    ERR_clear_error();
    if (why) *why = std::move(reason);
    return false;
}

// PEM text of a key, written by one of OpenSSL's PEM writers.
template <typename Writer>
std::optional<std::string> pemText(Writer write) {
    std::unique_ptr<BIO, BioFree> mem(BIO_new(BIO_s_mem()));
    if (!mem || write(mem.get()) != 1) return std::nullopt;
    char* data = nullptr;
    // The pointer leads into the BIO's own buffer, so the text is copied out before mem frees it.
    long len = BIO_get_mem_data(mem.get(), &data);
    return std::string(data, static_cast<size_t>(len));
}

// Fixed time stamp of every entry (2020-01-01 00:00 UTC).
constexpr time_t kEntryTime = 1577836800;

}  // namespace

bool generateKeyPair(const std::string& privatePem, const std::string& publicPem,
                     std::string* why) {
    KeyPtr key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
    if (!key) return fail(why, "key generation failed");
    // No cipher is given, so the private key is written unencrypted and the file mode 0600 below
    // is what keeps other users from reading it.
    auto priv = pemText([&](BIO* b) {
        return PEM_write_bio_PrivateKey(b, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    });
    auto pub = pemText([&](BIO* b) { return PEM_write_bio_PUBKEY(b, key.get()); });
    // Both texts are complete before the first file is written, so an encoding failure touches
    // neither path.
    if (!priv || !pub) return fail(why, "key encoding failed");
    if (!pf::writeFileAtomic(privatePem, *priv, 0600))
        return fail(why, "cannot write " + privatePem);
    if (!pf::writeFileAtomic(publicPem, *pub, 0644)) return fail(why, "cannot write " + publicPem);
    return true;
}

std::optional<std::string> signEd25519(std::string_view data, const std::string& privatePem,
                                       std::string* why) {
    std::unique_ptr<BIO, BioFree> bio(BIO_new_file(privatePem.c_str(), "r"));
    if (!bio) return fail(why, "cannot read " + privatePem), std::nullopt;
    KeyPtr key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
    if (!key) return fail(why, "not a private key: " + privatePem), std::nullopt;
    // The PEM reader accepts other key types too, such as RSA, and the signing calls below are set
    // up for Ed25519.
    if (EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_ED25519)
        return fail(why, "not an Ed25519 key: " + privatePem), std::nullopt;
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    size_t len = 0;
    // Ed25519 does its own hashing, so the digest argument must be null and the data goes in with
    // one EVP_DigestSign call, not in pieces. This first call has no output buffer and just asks
    // for the signature's length.
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(ctx.get(), nullptr, &len, nullptr, 0) != 1)
        return fail(why, "signer unavailable"), std::nullopt;
    std::string sig(len, '\0');
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(sig.data()), &len,
                       reinterpret_cast<const unsigned char*>(data.data()), data.size()) != 1)
        return fail(why, "signing failed"), std::nullopt;
    sig.resize(len);
    return sig;
}

std::optional<std::string> makePackage(const std::string& folder, const std::string& outDir,
                                       const std::string& privatePem, std::string* why) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return fail(why, "not a folder: " + folder), std::nullopt;

    // Collect the files first, so that an output folder inside `folder` adds nothing.
    std::vector<std::string> names;
    // A failed step also ends the loop, so ec is tested again afterwards to tell an error from a
    // completed walk.
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // symlink_status does not follow links, so a link to a file or folder is seen as a link
        // and refused below. Folders get no entry of their own, so empty ones leave no trace in
        // the package.
        auto st = it->symlink_status(ec);
        if (ec) break;
        if (fs::is_directory(st)) continue;
        if (!fs::is_regular_file(st))
            return fail(why, "not a regular file: " + it->path().string()), std::nullopt;
        names.push_back(fs::relative(it->path(), folder).generic_string());
    }
    if (ec) return fail(why, "cannot walk " + folder), std::nullopt;
    // The order of a directory walk depends on the file system; sorting keeps it from changing the
    // archive's bytes and with them the MD5 name.
    std::sort(names.begin(), names.end());

    if (!pf::createDirectory(outDir)) return fail(why, "cannot create " + outDir), std::nullopt;
    const std::string tmpZip = (fs::path(outDir) / ".package.zip.tmp").string();
    std::vector<std::string> contents;  // must outlive zip_close, which reads the sources
    // libzip keeps pointers into these strings. Without the reserve, a growing vector would move
    // them, and a short string stores its bytes inside the object, so its pointer would dangle.
    contents.reserve(names.size());
    int err = 0;
    zip_t* za = zip_open(tmpZip.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za) return fail(why, "cannot create " + tmpZip), std::nullopt;
    for (const auto& name : names) {
        auto data = pf::readFile((fs::path(folder) / name).string());
        if (!data) {
            zip_discard(za);
            return fail(why, "cannot read " + name), std::nullopt;
        }
        contents.push_back(std::move(*data));
        // The last argument 0 tells libzip not to free the buffer, which contents owns.
        zip_source_t* src =
            zip_source_buffer(za, contents.back().data(), contents.back().size(), 0);
        zip_int64_t idx = src ? zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
        if (idx < 0) {
            // zip_file_add takes over the source only on success; after a failure it still belongs
            // to the caller.
            if (src) zip_source_free(src);
            zip_discard(za);
            return fail(why, "cannot add " + name), std::nullopt;
        }
        const auto i = static_cast<zip_uint64_t>(idx);
        zip_set_file_compression(za, i, ZIP_CM_DEFLATE, 0);
        zip_file_set_mtime(za, i, kEntryTime, 0);
        // The upper 16 bits hold the Unix mode: S_IFREG | 0644 is 0x81A4, stored as 0x81A40000.
        // Every entry gets the same mode, so permissions in the folder do not alter the package.
        zip_file_set_external_attributes(za, i, 0, ZIP_OPSYS_UNIX,
                                         static_cast<zip_uint32_t>(S_IFREG | 0644) << 16);
    }
    // The files are compressed and written in this call. When it fails the archive stays open, so
    // zip_discard has to release it.
    if (zip_close(za) != 0) {
        zip_discard(za);
        pf::removeFile(tmpZip);
        return fail(why, "cannot write the package"), std::nullopt;
    }

    auto bytes = pf::readFile(tmpZip);
    if (!bytes) return fail(why, "cannot read the package back"), std::nullopt;
    // The signature covers the whole zip, not its MD5. On failure why already holds the reason
    // from signEd25519().
    auto sig = signEd25519(*bytes, privatePem, why);
    if (!sig) {
        pf::removeFile(tmpZip);
        return std::nullopt;
    }
    const std::string name = pf::md5Hex(*bytes) + ".zip";
    const std::string zipPath = (fs::path(outDir) / name).string();
    // The temporary file lies in outDir too, so this is a plain rename, and it replaces an earlier
    // package of the same name.
    fs::rename(tmpZip, zipPath, ec);
    if (ec) {
        pf::removeFile(tmpZip);
        return fail(why, "cannot write " + zipPath), std::nullopt;
    }
    if (!pf::writeFile(zipPath + ".sig", *sig))
        return fail(why, "cannot write signature"), std::nullopt;
    return name;
}

}  // namespace mkpackage
