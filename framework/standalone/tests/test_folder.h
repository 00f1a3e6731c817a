// A fresh folder under the temporary folder for one test, removed afterwards.
#pragma once

#include <string>

namespace ikit {

class TestFolder {
public:
    // name may hold UTF-8 text.
    explicit TestFolder(const char* name);
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::string& Path() const { return path_; }  // UTF-8, no trailing backslash

private:
    std::string path_;
};

// The whole file as bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::string& utf8Path);

}  // namespace ikit
