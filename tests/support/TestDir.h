// A fresh temporary folder for the running test, named after it, removed with the object.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

namespace testsupport {

class TestDir {
  public:
    // "<tmp>/<prefix>_<pid>_<n>_<suite>_<test>", emptied and created anew; n tells the
    // folders of one test apart.
    TestDir() : TestDir("test") {}
    explicit TestDir(const std::string& prefix) : path_(makePath(prefix)) {
        std::error_code ec;
        // A failed removal is passed over here, while create_directories throws, so a test cannot
        // start without its folder.
        std::filesystem::remove_all(path_, ec);
        std::filesystem::create_directories(path_);
    }
    ~TestDir() {
        // The error_code form is used because an exception leaving a destructor would end the
        // program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy's destructor would remove the folder while the other object still uses it.
    TestDir(const TestDir&) = delete;
    TestDir& operator=(const TestDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str(const std::string& rel = "") const {
        return rel.empty() ? path_.string() : (path_ / rel).string();
    }
    std::filesystem::path operator/(const std::filesystem::path& rel) const { return path_ / rel; }

  private:
    static std::filesystem::path makePath(const std::string& prefix) {
        static std::atomic<int> serial{0};
        std::string name = std::to_string(++serial);
        // Null outside a running test; the name is then only the number.
        if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
            name += std::string("_") + info->test_suite_name() + "_" + info->name();
        // Parameterized tests have suite names like "Profiles/DevWalk"; the slash would otherwise
        // make nested folders.
        for (auto& c : name)
            if (c == '/') c = '_';
        return std::filesystem::temp_directory_path() /
               (prefix + "_" + std::to_string(::getpid()) + "_" + name);
    }

    std::filesystem::path path_;
};

}  // namespace testsupport
