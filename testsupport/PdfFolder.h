#pragma once
// A fresh folder under /tmp that the program's printed PDFs go to
// (KD_PRINT_PDF_DIR) for the life of the object; the variable is cleared
// and the folder removed with what it holds when it goes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace kdtest {

class TPdfFolder {
 public:
  TPdfFolder() {
    char pattern[] = "/tmp/kd_pdf_XXXXXX";
    if (!mkdtemp(pattern)) {
      ADD_FAILURE() << "no scratch folder for the printed PDFs";
      return;
    }
    path_ = pattern;
    setenv("KD_PRINT_PDF_DIR", path_.c_str(), 1);
  }
  ~TPdfFolder() {
    unsetenv("KD_PRINT_PDF_DIR");
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TPdfFolder(const TPdfFolder&) = delete;
  TPdfFolder& operator=(const TPdfFolder&) = delete;

  // The folder, without a trailing "/".
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace kdtest
