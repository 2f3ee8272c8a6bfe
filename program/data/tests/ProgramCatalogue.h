#pragma once
// The fixture of the tests that read the catalogue the build puts into the
// program folder (KD_PROGRAM_DIR): the product database readers point at
// it for one test, with the price list of the market, and at no folder
// after it.
#include <gtest/gtest.h>

#include <filesystem>

#include "KdTestEnv.h"
#include "POrbisDB.h"

class TProgramCatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(kdtest::ProgramDir() + "/AkDatab.DDX")) << kdtest::ProgramDir();
    SetProductDBFolder(kdtest::ProgramDir());
    SetPriceListSource(nullptr);
  }
  void TearDown() override {
    SetProductDBFolder("");
    SetPriceListSource(nullptr);
  }
};
