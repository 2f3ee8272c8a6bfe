// The drawing database and pictures of the sample catalogue, and the fit of
// a picture into its area.
#include "POrbisDBDrawing.h"

#include <gtest/gtest.h>

#include "KdTestEnv.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "POrbisDB.h"
#include "PWmf.h"

namespace fs = std::filesystem;

namespace {

std::string ProgramDir() { return kdtest::ProgramDir(); }

class DrawingCatalogue : public ::testing::Test {
 protected:
  void SetUp() override { SetProductDBFolder(ProgramDir()); }
  // Opens are counted and a failed ASSERT may leave one or two behind, so the loop closes until
  // the handle is gone. Otherwise the next test would start with this one's database.
  void TearDown() override {
    while (DrawingDBHandle() >= 0) CloseDrawingDB();
    SetProductDBFolder("");
  }
};

}  // namespace

TEST_F(DrawingCatalogue, EveryProductHasADrawingOfEachModelWithItsPicture) {
  ASSERT_EQ(OpenDrawingDB(), 0);
  EXPECT_GE(DrawingDBHandle(), 0);
  const int16_t handle = DrawingDBHandle();
  // The second open must return the same handle and only raise the count to 2; the closes at the
  // end of the test rely on that.
  ASSERT_EQ(OpenDrawingDB(), 0) << "an open database stays open";
  EXPECT_EQ(DrawingDBHandle(), handle);
  EXPECT_EQ(DrawingDBReferences(), 2);
  for (int32_t series : {22, 14, 59, 9, 58, 18, 54}) {
    TOrbisDB2 db;
    ASSERT_EQ(db.Load(series, 2), 0);
    for (bool lo = db.FirstLO(); lo; lo = db.NextLO()) {
      const int32_t product = db.LO.A1200;
      SCOPED_TRACE(std::to_string(series) + "/" + std::to_string(product));
      for (int32_t model : {0, 1}) {
        TDrawingRec rec;
        ASSERT_TRUE(SearchDrawing(static_cast<int16_t>(series), product, model, rec));
        EXPECT_EQ(rec.Series, series);
        EXPECT_EQ(rec.Product, product);
        // Model 0 is stored as side H and model 1 as side V, the same pairing that
        // DrawingSideLetter gives.
        EXPECT_EQ(rec.Side, model == 0 ? "H" : "V");
        EXPECT_GT(rec.NominalWidth, rec.NominalHeight);
        TWmfPicture picture;
        std::string error;
        ASSERT_TRUE(LoadWmfFile(DrawingPicturePath(rec.Picture), picture, error)) << error;
        // The picture's box has to equal the nominal size in the record, since FitPictureSize
        // works out the aspect and the scale from the nominal size.
        EXPECT_EQ(picture.Right - picture.Left, rec.NominalWidth) << "the picture spans the drawing";
        EXPECT_EQ(picture.Bottom - picture.Top, rec.NominalHeight);
        EXPECT_GT(picture.Width(), 0);
      }
    }
    db.ReleaseAll();
  }
  TDrawingRec rec;
  EXPECT_FALSE(SearchDrawing(22, 999999, 0, rec));
  // Product 2201 exists in series 22, as the search after the first close shows, so only the
  // series can make this one fail.
  EXPECT_FALSE(SearchDrawing(14, 2201, 0, rec)) << "the series is part of the key";
  CloseDrawingDB();
  EXPECT_EQ(DrawingDBHandle(), handle) << "the second holder keeps the database open";
  EXPECT_TRUE(SearchDrawing(22, 2201, 0, rec));
  CloseDrawingDB();
  EXPECT_EQ(DrawingDBHandle(), -1);
  EXPECT_EQ(DrawingDBReferences(), 0);
  EXPECT_FALSE(SearchDrawing(22, 2201, 0, rec)) << "a closed database finds nothing";
  CloseDrawingDB();
  EXPECT_EQ(DrawingDBReferences(), 0) << "closing a closed database takes no reference away";
}

TEST_F(DrawingCatalogue, MissingAndDamagedDatabasesAreRefused) {
  // The process number in the name keeps test runs going on at the same time out of each other's
  // folder.
  const fs::path folder = fs::temp_directory_path() / ("kd_drw_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  // Only the dictionary is copied, so the first open fails for want of the data file and the
  // second because of what that file contains.
  fs::copy_file(fs::path(ProgramDir()) / "AkDatab.DDX", folder / "AkDatab.DDX");
  SetProductDBFolder(folder.string());
  EXPECT_EQ(OpenDrawingDB(), DrawingDBMissing);
  std::ofstream(folder / "AkDRW.DB") << "not a data file";
  EXPECT_EQ(OpenDrawingDB(), DrawingDBOpenFailed);
  EXPECT_EQ(DrawingDBHandle(), -1);
  EXPECT_EQ(DrawingDBReferences(), 0);
  fs::remove_all(folder);
}

TEST(DrawingSide, ModelSwitch) {
  EXPECT_EQ(DrawingSideLetter(0), "H");
  EXPECT_EQ(DrawingSideLetter(1), "V");
}

TEST(FitPictureSize, FitsThePictureIntoTheAreaKeepingTheDrawingsAspect) {
  const struct {
    int32_t w, nomW, nomH, areaW, areaH;
    int32_t width, height;
    // The scale is the fitted width over the nominal width in ten-thousandths: 150 / 1200 gives
    // 1250.
    double scale;
  } cases[] = {
      // h = 150; e = 0.5 < f = 1: the width fills the area.
      {300, 1200, 600, 150, 150, 150, 75, 1250},
      // h = 150; e = 2 >= f = 1: the height fills the area.
      {300, 1200, 600, 600, 150, 300, 150, 2500},
      // e = f: the height rule.
      {200, 1000, 1000, 100, 100, 100, 100, 1000},
      // h = [100 x 333 / 1000] = [33.3] = 33; f = 50/33; width [100 x 50/33] = 152.
      {100, 1000, 333, 400, 50, 152, 50, 1520},
      // Ties round to even: h = [5 x 500 / 1000] = [2.5] = 2.
      {5, 1000, 500, 10, 10, 10, 4, 100},
      // Nothing to fit: no picture, no nominal width, a height of 0.
      {0, 1200, 600, 150, 150, 0, 0, 0},
      {300, 0, 600, 150, 150, 0, 0, 0},
      {300, 1200, 0, 150, 150, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " " + std::to_string(c.nomW) + "x" + std::to_string(c.nomH));
    const TFitSize fit = FitPictureSize(c.w, c.nomW, c.nomH, c.areaW, c.areaH);
    EXPECT_EQ(fit.Width, c.width);
    EXPECT_EQ(fit.Height, c.height);
    EXPECT_DOUBLE_EQ(fit.Scale, c.scale);
    EXPECT_EQ(fit.Fitted, c.width != 0);
  }
}

TEST(Wmf, DamagedFilesAreRefusedWithAReason) {
  TWmfPicture picture;
  std::string error;
  EXPECT_FALSE(ParseWmf({1, 2, 3}, picture, error));
  EXPECT_FALSE(error.empty());
  // A valid header whose first record claims more words than the file has.
  std::vector<uint8_t> bytes(22 + 18 + 6, 0);
  const uint32_t key = wmf::PlaceableKey;
  std::memcpy(bytes.data(), &key, 4);
  const int16_t box[] = {0, 0, 1000, 500};
  std::memcpy(bytes.data() + 6, box, sizeof box);
  const uint16_t inch = 1000;
  std::memcpy(bytes.data() + 14, &inch, 2);
  // The checksum is the XOR of the first ten 16-bit words and is stored as the eleventh, at byte
  // 20. It has to be worked out after the key, the box and the units per inch are in place.
  uint16_t sum = 0;
  for (size_t i = 0; i < 10; ++i) {
    uint16_t w;
    std::memcpy(&w, bytes.data() + 2 * i, 2);
    sum ^= w;
  }
  std::memcpy(bytes.data() + 20, &sum, 2);
  const uint16_t header[] = {1, 9, 0x0300};
  std::memcpy(bytes.data() + 22, header, sizeof header);
  const uint32_t words = 3;
  // Record sizes count 16-bit words, so 3 words fill the last 6 bytes. The function number stays
  // 0, which marks the end.
  std::memcpy(bytes.data() + 40, &words, 4);  // the end record
  ASSERT_TRUE(ParseWmf(bytes, picture, error)) << error;
  // At 1000 units per inch the box is 1 by 0.5 inch, which at 96 pixels per inch gives 96 by 48.
  EXPECT_EQ(picture.Width(), 96);
  EXPECT_EQ(picture.Height(), 48);
  // 400 words are 800 bytes, but the whole file has 46.
  const uint32_t tooLong = 400;
  std::memcpy(bytes.data() + 40, &tooLong, 4);
  EXPECT_FALSE(ParseWmf(bytes, picture, error));
  // The record is still too long here, so an error that names the checksum shows that the header
  // is checked before the records.
  bytes[20] ^= 1;
  EXPECT_FALSE(ParseWmf(bytes, picture, error));
  EXPECT_NE(error.find("checksum"), std::string::npos);
}
