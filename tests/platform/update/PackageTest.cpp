// Package checks and unpacking on real zip files in temporary folders.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>

#include "UpdateTestSupport.h"
#include "platform/update/Package.h"

using namespace updtest;
using pf::PackageFault;

namespace {

// The cases fix how the expected digest is read from a URL, a path or a bare name. Only the last
// path segment counts, a query or fragment is cut off, the extension is dropped and letters come
// back in lower case, so "ab12CD.zip" gives "ab12cd". The "p.dir" case keeps a dot in a folder
// name from being taken for the start of an extension.
TEST(PackageName, ExpectedMd5IsTheFileNameWithoutExtension) {
    struct Case {
        const char* in;
        const char* want;
    } cases[] = {
        {"http://127.0.0.1:8096/UpdatePackage/ab12CD.zip", "ab12cd"},
        {"http://h/p/ab12.zip?t=1", "ab12"},
        {"http://h/p/ab12.zip#frag", "ab12"},
        {"/tmp/x/0123abcd.zip", "0123abcd"},
        {"0123abcd", "0123abcd"},
        {"http://h/p.dir/ab12", "ab12"},
    };
    for (const auto& c : cases) EXPECT_EQ(pf::expectedPackageMd5(c.in), c.want) << c.in;
}

// GoogleTest builds a new fixture object for each test, so every test starts with its own tmp and
// has to publish the packages and keys it needs.
class PackageVerify : public ::testing::Test {
  protected:
    TempDir tmp;
};

// Takes one correctly published package and changes a single input per row, either the digest, the
// signature or the key file. An unexpected result therefore points straight at the input that
// caused it.
TEST_F(PackageVerify, AcceptsOnlyTheRightMd5AndAPublisherSignature) {
    // publishZip returns only the file name. The zip and its ".sig" lie side by side in the
    // folder, and the digest is later read back from that name.
    const std::string name = publishZip(tmp / "pub", {{"a.txt", "alpha"}});
    const fs::path zip = tmp / "pub" / name;
    const std::string sig = readText(zip.string() + ".sig");
    const std::string md5 = pf::expectedPackageMd5(name);

    // Another Ed25519 key, and a key of another kind.
    ASSERT_TRUE(
        mkpackage::generateKeyPair((tmp / "other.pem").string(), (tmp / "other_pub.pem").string()));
    // Signs the very same zip bytes, so this signature is well formed and differs from the good
    // one only in the key behind it.
    const std::string otherSig =
        *mkpackage::signEd25519(readText(zip), (tmp / "other.pem").string());
    {
        // A properly encoded public key of the wrong type: it loads without error, so the refusal
        // has to come from the check of the key's type. The test owns the key object and frees it
        // once the PEM file is written.
        EVP_PKEY* ec = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
        ASSERT_NE(ec, nullptr);
        std::FILE* f = std::fopen((tmp / "ec_pub.pem").c_str(), "w");
        ASSERT_EQ(PEM_write_PUBKEY(f, ec), 1);
        // Closing flushes the buffered PEM text to disk, which has to happen before verifyPackage
        // opens the file.
        std::fclose(f);
        EVP_PKEY_free(ec);
    }
    // The PEM markers are right but the body holds no key, so this file fails in parsing, while
    // "none.pem" below fails because it doesn't exist.
    writeText(tmp / "garbage.pem", "-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n");
    // The key after a block of another kind: OpenSSL's reader skips to it.
    writeText(tmp / "second.pem",
              "-----BEGIN OTHER-----\nAAAA\n-----END OTHER-----\n" + readText(kPublicKey));
    std::string flipped = sig;
    // One changed bit keeps the signature at its full length, so only the cryptographic check can
    // catch it. The 63-byte row covers the other case, as an Ed25519 signature has 64 bytes.
    flipped[10] ^= 0x01;
    std::string upperMd5 = md5;
    // The cast to unsigned char matters because toupper is undefined for negative char values.
    for (auto& ch : upperMd5) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));

    // Key files that are missing, unreadable or of the wrong type count as BadSignature, just like
    // a wrong signature. Md5Mismatch is kept for the digest, and an empty digest is a mismatch
    // rather than a way to skip the check.
    struct Case {
        const char* what;
        std::string md5, sig;
        fs::path key;
        PackageFault want;
    } cases[] = {
        {"good", md5, sig, kPublicKey, PackageFault::None},
        {"md5 in upper case", upperMd5, sig, kPublicKey, PackageFault::None},
        {"wrong md5", std::string(32, '0'), sig, kPublicKey, PackageFault::Md5Mismatch},
        {"empty md5", "", sig, kPublicKey, PackageFault::Md5Mismatch},
        {"signed by another key", md5, otherSig, kPublicKey, PackageFault::BadSignature},
        {"altered signature", md5, flipped, kPublicKey, PackageFault::BadSignature},
        {"truncated signature", md5, sig.substr(0, 63), kPublicKey, PackageFault::BadSignature},
        {"no signature", md5, "", kPublicKey, PackageFault::BadSignature},
        {"missing public key", md5, sig, tmp / "none.pem", PackageFault::BadSignature},
        {"EC public key", md5, sig, tmp / "ec_pub.pem", PackageFault::BadSignature},
        {"unreadable public key", md5, sig, tmp / "garbage.pem", PackageFault::BadSignature},
        {"key after another block", md5, sig, tmp / "second.pem", PackageFault::None},
    };
    for (const auto& c : cases) {
        auto r = pf::verifyPackage(zip, c.md5, c.sig, c.key);
        EXPECT_EQ(r.fault, c.want) << c.what << ": " << r.detail;
    }
    // Both keys give the same fault code, so the detail text is the only thing that tells a wrong
    // key type from an unreadable file.
    EXPECT_EQ(pf::verifyPackage(zip, md5, sig, tmp / "ec_pub.pem").detail, "not an Ed25519 key");
    EXPECT_EQ(pf::verifyPackage(zip, md5, sig, tmp / "garbage.pem").detail,
              "public key unreadable");
}

TEST_F(PackageVerify, ContentChangedAfterSigningFailsEvenWithMatchingName) {
    // A package altered and renamed to its new md5 keeps the name check but not the signature.
    const std::string name = publishZip(tmp / "pub", {{"a.txt", "alpha"}});
    // This signature belongs to the original bytes and is reused below for an archive it was not
    // made for.
    const std::string sig = readText(tmp / "pub" / (name + ".sig"));
    writeZip(tmp / "evil.zip", {{"a.txt", "evil"}});
    const std::string bytes = readText(tmp / "evil.zip");
    // Passing the digest of the altered bytes themselves makes the md5 check succeed, so the
    // result rests on the signature alone.
    auto r = pf::verifyPackage(tmp / "evil.zip", pf::md5Hex(bytes), sig, kPublicKey);
    EXPECT_EQ(r.fault, PackageFault::BadSignature);
    // A file that can't be read is reported as BadArchive, not as Md5Mismatch, although "00" could
    // not match any digest either.
    EXPECT_EQ(pf::verifyPackage(tmp / "absent.zip", "00", sig, kPublicKey).fault,
              PackageFault::BadArchive);
}

// Unpacking tests write an archive to zip, unpack it over storage and compare snapshots, which map
// each relative path to its content, or to "<dir>" for a folder. Comparing whole trees reveals
// stray files as well as missing ones.
class PackageUnpack : public ::testing::Test {
  protected:
    // Has to stay the first member: members are initialised in declaration order, and both paths
    // below are built from it.
    TempDir tmp;
    fs::path storage = tmp / "storage";
    fs::path zip = tmp / "pkg.zip";

    // One file lies at the top and one in a folder, so a test can tell a file that was replaced
    // from one that was left alone.
    void SetUp() override {
        writeText(storage / "keep.txt", "kept");
        writeText(storage / "src" / "old.lua", "old");
    }
};

TEST_F(PackageUnpack, GoodPackageReplacesAndAddsFilesAndLeavesNoStaging) {
    // Each entry stands for one rule: an existing file is overwritten, parent folders without
    // entries of their own are created, a trailing slash makes an empty folder, a leading "./" is
    // dropped, and filelist.json is unpacked like any other file.
    writeZip(zip, {{"src/old.lua", "new"},
                   {"res/ui/a.json", "{}"},
                   {"empty/", ""},
                   {"./top.txt", "top"},
                   {"filelist.json", "{\"x\":\"y\"}"}});
    auto r = pf::unpackPackage(zip, storage);
    ASSERT_TRUE(r.ok()) << r.detail;
    // keep.txt is not in the package and must survive. A staging folder left behind would show up
    // as an extra key.
    std::map<std::string, std::string> want = {
        {"keep.txt", "kept"}, {"src", "<dir>"},    {"src/old.lua", "new"},
        {"res", "<dir>"},     {"res/ui", "<dir>"}, {"res/ui/a.json", "{}"},
        {"empty", "<dir>"},   {"top.txt", "top"},  {"filelist.json", "{\"x\":\"y\"}"},
    };
    EXPECT_EQ(snapshot(storage), want);
}

TEST_F(PackageUnpack, StorageFolderIsCreatedWhenMissing) {
    writeZip(zip, {{"a/b.txt", "b"}});
    ASSERT_TRUE(pf::unpackPackage(zip, tmp / "fresh").ok());
    EXPECT_EQ(readText(tmp / "fresh" / "a" / "b.txt"), "b");
}

TEST_F(PackageUnpack, UnsafeEntriesRefuseTheWholePackage) {
    // Outside the storage folder: a folder a symlink in storage points to.
    fs::create_directories(tmp / "outside");
    writeText(tmp / "outside" / "target.txt", "outside");
    // The links are made before the snapshots are taken, so they belong to the state that every
    // refusal must preserve.
    fs::create_directory_symlink(tmp / "outside", storage / "linkdir");
    fs::create_symlink(tmp / "outside" / "target.txt", storage / "linkfile");
    const auto before = snapshot(storage);
    // The link target needs a snapshot of its own, because a write that went through a link would
    // land there.
    const auto outsideBefore = snapshot(tmp / "outside");

    // "src/../x.txt" would end up inside storage and is still refused, so the rule concerns the
    // ".." itself and not where the path leads. For the link entries the content is the link's
    // target and the third field is the Unix file mode that marks the entry's type.
    struct Case {
        const char* what;
        ZipEntry bad;
    } cases[] = {
        {"parent climb", {"../x.txt", "x"}},
        {"climb inside a path", {"src/../../x.txt", "x"}},
        {"climb that stays inside", {"src/../x.txt", "x"}},
        {"backslash climb", {"..\\x.txt", "x"}},
        {"absolute", {"/tmp/x.txt", "x"}},
        {"absolute with backslash", {"\\tmp\\x.txt", "x"}},
        {"drive letter", {"C:/x.txt", "x"}},
        {"symlink entry", {"src/link", "/etc/passwd", S_IFLNK | 0777}},
        {"relative symlink entry", {"link", "../outside", S_IFLNK | 0777}},
        {"fifo entry", {"fifo", "", S_IFIFO | 0644}},
        {"through a symlinked folder", {"linkdir/evil.txt", "x"}},
        {"onto a symlink leading out", {"linkfile", "x"}},
    };
    // Storage is not rebuilt between rows, so the snapshot check at the end of each row also
    // guarantees the starting state of the next.
    for (const auto& c : cases) {
        // A good entry first: it must not be applied either.
        writeZip(zip, {{"src/old.lua", "new"}, {"added.txt", "a"}, c.bad});
        auto r = pf::unpackPackage(zip, storage);
        EXPECT_EQ(r.fault, PackageFault::UnsafeEntry) << c.what << ": " << r.detail;
        EXPECT_EQ(snapshot(storage), before) << c.what;
        EXPECT_EQ(snapshot(tmp / "outside"), outsideBefore) << c.what;
    }
}

TEST_F(PackageUnpack, DamagedArchivesChangeNothing) {
    const auto before = snapshot(storage);

    writeText(zip, "this is not a zip");
    EXPECT_EQ(pf::unpackPackage(zip, storage).fault, PackageFault::BadArchive);
    EXPECT_EQ(pf::unpackPackage(tmp / "absent.zip", storage).fault, PackageFault::BadArchive);

    // The second entry's stored bytes altered: its CRC fails after the first was extracted.
    writeZip(zip, {{"src/old.lua", "new"}, {"b.txt", "MARKER-CONTENT-0123456789", {}, true}});
    std::string bytes = readText(zip);
    // The search works only because this entry is stored uncompressed, which leaves its text
    // readable in the archive.
    auto at = bytes.find("MARKER");
    ASSERT_NE(at, std::string::npos);
    // Replacing one byte keeps the length and all offsets intact, so the archive still opens and
    // only the checksum of b.txt is wrong.
    bytes[at] = 'X';
    writeText(zip, bytes);
    EXPECT_EQ(pf::unpackPackage(zip, storage).fault, PackageFault::BadArchive);

    // Here the package contradicts itself, since "x" would have to be both a file and a folder.
    // That is BadArchive, whereas a clash with something already in storage is WriteFailed.
    writeZip(zip, {{"x", "file"}, {"x/y", "under a file"}});
    EXPECT_EQ(pf::unpackPackage(zip, storage).fault, PackageFault::BadArchive);

    // Nothing restores storage between the attempts above, so this one comparison covers all of
    // them.
    EXPECT_EQ(snapshot(storage), before);
}

TEST_F(PackageUnpack, NamesThatMeetOnceNormalisedOrTakeAWorkFolderNameAreRefused) {
    const auto before = snapshot(storage);
    struct Case {
        const char* what;
        std::vector<ZipEntry> entries;
        PackageFault want;
    };
    // Names are compared after "./", doubled slashes and backslashes are normalised, and a
    // repeated folder is refused just like a repeated file. The work folder prefixes are also
    // tested on the normalised name, so "./.unpack-x/" is caught as ".unpack-x".
    const Case cases[] = {
        {"file and ./file", {{"a.txt", "one"}, {"./a.txt", "two"}}, PackageFault::BadArchive},
        {"inner ./", {{"src/x.lua", "one"}, {"src/./x.lua", "two"}}, PackageFault::BadArchive},
        {"doubled slash", {{"src/x.lua", "one"}, {"src//x.lua", "two"}}, PackageFault::BadArchive},
        {"backslash", {{"src/x.lua", "one"}, {"src\\x.lua", "two"}}, PackageFault::BadArchive},
        {"folder twice", {{"d/", ""}, {"./d/", ""}}, PackageFault::BadArchive},
        {"staging folder", {{".unpack-evil/x.txt", "x"}}, PackageFault::UnsafeEntry},
        {"staging folder after ./", {{"./.unpack-x/", ""}}, PackageFault::UnsafeEntry},
        {"download folder", {{".download-1/a", "x"}}, PackageFault::UnsafeEntry},
    };
    for (const auto& c : cases) {
        // The harmless entry comes first, so a package applied entry by entry would leave
        // added.txt behind and fail the snapshot check.
        std::vector<ZipEntry> entries = {{"added.txt", "a"}};
        entries.insert(entries.end(), c.entries.begin(), c.entries.end());
        writeZip(zip, entries);
        auto r = pf::unpackPackage(zip, storage);
        EXPECT_EQ(r.fault, c.want) << c.what << ": " << r.detail;
        EXPECT_EQ(snapshot(storage), before) << c.what;
    }
    // Deeper down the names are the package's own.
    writeZip(zip, {{"res/.unpack-x/a.txt", "a"}});
    // The work folder prefixes are reserved only for the first path component, so the same name
    // under res/ unpacks normally.
    EXPECT_TRUE(pf::unpackPackage(zip, storage).ok());
    EXPECT_EQ(readText(storage / "res" / ".unpack-x" / "a.txt"), "a");
}

TEST_F(PackageUnpack, SizesAreBoundedBeforeAndWhileWriting) {
    const auto before = snapshot(storage);
    // 20 MB of zeros packs into about 20 KB: a thousand times its size.
    writeZip(zip, {{"a.txt", "a"}, {"zeros.bin", std::string(20 << 20, '\0')}});
    auto r = pf::unpackPackage(zip, storage);
    EXPECT_EQ(r.fault, PackageFault::TooLarge) << r.detail;
    // The total, with a ratio that would allow it.
    writeZip(zip, {{"a.bin", std::string(600 << 10, 'a')}, {"b.bin", std::string(600 << 10, 'b')}});
    // Each file alone fits the limit, but together they hold 2 * 614400 = 1228800 bytes, more than
    // 1 << 20 = 1048576. The same zip passes below with 2 << 20 = 2097152.
    EXPECT_EQ(pf::unpackPackage(zip, storage, {1 << 20, 100000}).fault, PackageFault::TooLarge);
    EXPECT_EQ(snapshot(storage), before);
    ASSERT_TRUE(pf::unpackPackage(zip, storage, {2 << 20, 100000}).ok());
    EXPECT_EQ(fs::file_size(storage / "b.bin"), 600u << 10);

    // A deflated entry that declares fewer bytes than its stream holds is cut off and
    // refused; one that declares more is refused once its stream ends.
    fs::remove_all(storage);
    // The successful unpack above changed storage, so a small known tree is set up for the header
    // cases.
    writeText(storage / "keep.txt", "kept");
    const auto small = snapshot(storage);
    const std::string content(4096, 'x');
    // The real size of 4096 lies between the two values, so 16 declares too little and 8192 too
    // much.
    for (uint32_t declared : {16u, 8192u}) {
        writeZip(zip, {{"big.txt", content}});
        std::string bytes = readText(zip);
        // The uncompressed size in the local header (offset 22) and the central directory
        // entry (offset 24).
        for (auto [sig, at] : {std::pair<std::string, size_t>{"PK\x03\x04", 22},
                               std::pair<std::string, size_t>{"PK\x01\x02", 24}}) {
            // The archive has a single entry, so the first match of each signature is the header
            // that belongs to it. Both headers get the same value, which rules out a refusal for
            // disagreeing with each other.
            const auto h = bytes.find(sig);
            ASSERT_NE(h, std::string::npos);
            // Zip fields are little-endian, so the lowest byte goes first: 8192 = 0x2000 is
            // written as 00 20 00 00.
            for (int i = 0; i < 4; ++i) bytes[h + at + i] = static_cast<char>(declared >> (8 * i));
        }
        writeText(zip, bytes);
        r = pf::unpackPackage(zip, storage);
        EXPECT_EQ(r.fault, PackageFault::BadArchive) << declared << ": " << r.detail;
        // The wording is checked because BadArchive alone could also come from a failed checksum.
        EXPECT_NE(r.detail.find("than declared"), std::string::npos) << r.detail;
        EXPECT_EQ(snapshot(storage), small) << declared;
    }
}

TEST_F(PackageUnpack, FolderStandingWhereAFileGoesRefusesBeforeWriting) {
    fs::create_directories(storage / "res" / "x");
    const auto before = snapshot(storage);
    writeZip(zip, {{"src/old.lua", "new"}, {"res/x", "file where a folder is"}});
    // The package is consistent in itself and clashes only with what is on disk, hence
    // WriteFailed.
    EXPECT_EQ(pf::unpackPackage(zip, storage).fault, PackageFault::WriteFailed);
    // The reverse clash: keep.txt is a file, but the entry needs it to be a folder.
    writeZip(zip, {{"src/old.lua", "new"}, {"keep.txt/y", "under an existing file"}});
    EXPECT_EQ(pf::unpackPackage(zip, storage).fault, PackageFault::WriteFailed);
    // src/old.lua comes before the clashing entry in both packages, so its old content shows that
    // the clash was found before anything was replaced.
    EXPECT_EQ(snapshot(storage), before);
}

// The tool's packages pass the checks and unpack to the folder they were made from.
TEST(PackageMaker, PackageOfAFolderUnpacksToTheSameTree) {
    TempDir tmp;
    writeText(tmp / "in" / "src" / "main.lua", "print(1)");
    // The explicit length is needed because the data starts with a zero byte, at which a plain C
    // string would end. It also shows that binary content survives the round trip.
    writeText(tmp / "in" / "res" / "ui" / "a.json", std::string("\0\x01\xff", 3));
    writeText(tmp / "in" / "filelist.json", "{}");
    std::string why;
    auto name = mkpackage::makePackage((tmp / "in").string(), (tmp / "out").string(),
                                       kTestPrivateKey, &why);
    ASSERT_TRUE(name) << why;
    const fs::path zip = tmp / "out" / *name;
    // The package is named after the md5 of its own bytes, which is what lets expectedPackageMd5
    // recover the digest from the name alone.
    EXPECT_EQ(pf::md5Hex(readText(zip)) + ".zip", *name);
    auto v = pf::verifyPackage(zip, pf::expectedPackageMd5(*name), readText(zip.string() + ".sig"),
                               kPublicKey);
    ASSERT_TRUE(v.ok()) << v.detail;
    ASSERT_TRUE(pf::unpackPackage(zip, tmp / "storage").ok());
    EXPECT_EQ(snapshot(tmp / "storage"), snapshot(tmp / "in"));

    // Same folder, same package; a folder with a link in it is refused.
    auto again = mkpackage::makePackage((tmp / "in").string(), (tmp / "out2").string(),
                                        kTestPrivateKey, &why);
    // As the name is a digest of the archive, equal names mean equal bytes. Nothing that differs
    // between two runs, such as the output folder, may get into the zip.
    EXPECT_EQ(again, name);
    fs::create_symlink("/etc/passwd", tmp / "in" / "link");
    EXPECT_FALSE(mkpackage::makePackage((tmp / "in").string(), (tmp / "out3").string(),
                                        kTestPrivateKey, &why));
}

// The program: genkey, then pack, prints the package name; the package verifies with the
// new public key.
TEST(PackageMaker, CommandLineMakesKeysAndPackages) {
    TempDir tmp;
    const std::string tool = GAME_BINARY_DIR "/tools/mkpackage/mkpackage";
    writeText(tmp / "in" / "a.txt", "a");
    const std::string priv = (tmp / "k.pem").string(), pub = (tmp / "k_pub.pem").string();
    ASSERT_EQ(std::system((tool + " genkey " + priv + " " + pub).c_str()), 0);
    // The private key file must not be readable by other users.
    EXPECT_EQ(fs::status(priv).permissions() & fs::perms::others_read, fs::perms::none);
    const std::string cmd =
        tool + " pack " + (tmp / "in").string() + " " + (tmp / "out").string() + " " + priv;
    std::FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char line[256] = {};
    // The package name has to be the first line the tool prints, since only that line is read.
    ASSERT_NE(std::fgets(line, sizeof line, p), nullptr);
    // pclose waits for the tool to exit and returns its status, so the zip and its signature are
    // complete before they are read below.
    ASSERT_EQ(pclose(p), 0);
    std::string name(line);
    // Cuts the line ending: in "ab.zip\n" the last other character is at index 5, so erasing
    // starts at 6. If the line held nothing but line breaks, npos + 1 wraps to 0 and the name
    // becomes empty.
    name.erase(name.find_last_not_of("\r\n") + 1);
    const fs::path zip = tmp / "out" / name;
    auto v =
        pf::verifyPackage(zip, pf::expectedPackageMd5(name), readText(zip.string() + ".sig"), pub);
    EXPECT_TRUE(v.ok()) << v.detail;
    // The suite's own public key must fail here, which proves that the tool signed with the key it
    // was given.
    EXPECT_FALSE(pf::verifyPackage(zip, pf::expectedPackageMd5(name),
                                   readText(zip.string() + ".sig"), kPublicKey)
                     .ok());
    // Leaving out the arguments must give a non-zero exit status. The redirection only keeps the
    // tool's messages out of the test log.
    EXPECT_NE(std::system((tool + " pack >/dev/null 2>&1").c_str()), 0);
}

}  // namespace
