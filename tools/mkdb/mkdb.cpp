// mkdb: builds the configuration database from SQL text files.
//   mkdb <output.db> <file.sql | folder>...
// Folders contribute their *.sql files; all files run in name order into a new database,
// which replaces the output only when every statement succeeded.
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Collects the SQL files named on the command line, runs them in one transaction into a temporary
// database beside the output, and renames that over the output after the commit. readAll() loads a
// file whole, since sqlite3_exec takes its SQL as one string. A failed read or statement ends the
// loop with ok false; the temporary file is then removed and an earlier output stays as it was.
bool readAll(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: mkdb <output.db> <file.sql | folder>...\n");
        return 2;
    }
    const fs::path output = argv[1];
    std::vector<fs::path> files;
    for (int i = 2; i < argc; ++i) {
        const fs::path arg = argv[i];
        std::error_code ec;
        if (fs::is_directory(arg, ec)) {
            // Subfolders are not searched. A file named directly on the command line is taken
            // whatever its extension.
            for (const auto& e : fs::directory_iterator(arg, ec))
                if (e.is_regular_file() && e.path().extension() == ".sql")
                    files.push_back(e.path());
        } else {
            files.push_back(arg);
        }
    }
    // Sorts by file name alone, across all arguments, so b/10.sql runs before a/20.sql. The
    // comparison is textual: "10.sql" comes before "9.sql".
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().string() < b.filename().string();
    });

    std::error_code ec;
    if (output.has_parent_path()) fs::create_directories(output.parent_path(), ec);
    const fs::path temp = output.string() + ".tmp";
    // SQLITE_OPEN_CREATE opens an existing file as it is, so a leftover from an interrupted run
    // would bring its old tables along.
    fs::remove(temp, ec);

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(temp.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "mkdb: cannot create %s: %s\n", temp.string().c_str(),
                     sqlite3_errmsg(db));
        // A failed open usually still yields a handle, which holds the error message and has to be
        // closed.
        sqlite3_close(db);
        return 1;
    }
    bool ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const auto& f : files) {
        std::string sql;
        if (!readAll(f, sql)) {
            std::fprintf(stderr, "mkdb: cannot read %s\n", f.string().c_str());
            ok = false;
            break;
        }
        char* err = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            std::fprintf(stderr, "mkdb: %s: %s\n", f.string().c_str(), err ? err : "error");
            sqlite3_free(err);
            ok = false;
            break;
        }
    }
    // After a failure COMMIT is skipped, and closing the connection rolls the open transaction
    // back.
    if (ok) ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    if (!ok) {
        fs::remove(temp, ec);
        return 1;
    }
    // Both names are in the same folder, so the rename replaces the output in one step instead of
    // copying.
    fs::rename(temp, output, ec);
    if (ec) {
        std::fprintf(stderr, "mkdb: cannot write %s: %s\n", output.string().c_str(),
                     ec.message().c_str());
        fs::remove(temp, ec);
        return 1;
    }
    std::printf("mkdb: %zu files -> %s\n", files.size(), output.string().c_str());
    return 0;
}
