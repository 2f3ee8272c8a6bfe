// Draws the pictures of the series dialogs and writes them as 24-bit BMP
// files into the folder given: one picture per series of the sample
// catalogue ("Kuva" + series), the three extra pictures ("Ev1" to "Ev3"),
// the logos and the product-type pictures, and the logos and pictures of
// the data sheets. The drawings are simple
// schematic views: a coil block with its fins, the fans on it, the casing.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Rgb {
  uint8_t r, g, b;
};

class Picture {
 public:
  Picture(int w, int h, Rgb background) : w_(w), h_(h), px_(static_cast<size_t>(w * h), background) {}

  void Fill(int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) Set(x, y, c);
    }
  }
  void Frame(int x0, int y0, int x1, int y1, Rgb c) {
    Fill(x0, y0, x1, y0 + 1, c);
    Fill(x0, y1 - 1, x1, y1, c);
    Fill(x0, y0, x0 + 1, y1, c);
    Fill(x1 - 1, y0, x1, y1, c);
  }
  void Ring(int cx, int cy, int radius, int width, Rgb c) {
    for (int y = cy - radius; y <= cy + radius; ++y) {
      for (int x = cx - radius; x <= cx + radius; ++x) {
        const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        if (d2 <= radius * radius && d2 >= (radius - width) * (radius - width)) Set(x, y, c);
      }
    }
  }
  // Vertical fin lines every `pitch` pixels.
  void Fins(int x0, int y0, int x1, int y1, int pitch, Rgb c) {
    for (int x = x0; x < x1; x += pitch) Fill(x, y0, x + 1, y1, c);
  }

  bool Save(const std::string& path) const {
    const int row = (w_ * 3 + 3) / 4 * 4;
    const uint32_t size = static_cast<uint32_t>(54 + row * h_);
    std::vector<uint8_t> out(size, 0);
    auto put16 = [&](size_t at, uint32_t v) {
      out[at] = static_cast<uint8_t>(v);
      out[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    auto put32 = [&](size_t at, uint32_t v) {
      put16(at, v & 0xFFFF);
      put16(at + 2, v >> 16);
    };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(w_));
    put32(22, static_cast<uint32_t>(h_));
    put16(26, 1);
    put16(28, 24);
    put32(34, static_cast<uint32_t>(row * h_));
    put32(38, 2835);
    put32(42, 2835);
    for (int y = 0; y < h_; ++y) {
      const size_t line = 54 + static_cast<size_t>(row) * static_cast<size_t>(h_ - 1 - y);
      for (int x = 0; x < w_; ++x) {
        const Rgb& c = px_[static_cast<size_t>(y * w_ + x)];
        out[line + static_cast<size_t>(x) * 3] = c.b;
        out[line + static_cast<size_t>(x) * 3 + 1] = c.g;
        out[line + static_cast<size_t>(x) * 3 + 2] = c.r;
      }
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    return std::fclose(f) == 0 && ok;
  }

 private:
  void Set(int x, int y, Rgb c) {
    if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[static_cast<size_t>(y * w_ + x)] = c;
  }
  int w_, h_;
  std::vector<Rgb> px_;
};

const Rgb White{255, 255, 255};
const Rgb Casing{200, 205, 210};
const Rgb Dark{60, 60, 70};
const Rgb Copper{184, 115, 51};
const Rgb Fin{150, 160, 170};

// A coil unit seen from the fan side: casing, coil block and `fans` fans;
// `accent` marks the product family.
Picture Unit(int fans, bool freeConvection, Rgb accent) {
  Picture p(200, 120, White);
  p.Fill(10, 20, 190, 100, Casing);
  p.Frame(10, 20, 190, 100, Dark);
  p.Fill(10, 20, 190, 26, accent);
  if (freeConvection) {
    p.Fins(16, 32, 184, 94, 4, Fin);
    for (int y = 38; y < 94; y += 14) p.Fill(16, y, 184, y + 2, Copper);
  } else {
    const int step = 170 / fans;
    for (int i = 0; i < fans; ++i) {
      const int cx = 15 + step * i + step / 2;
      p.Ring(cx, 60, 30 < step / 2 - 2 ? 30 : step / 2 - 2, 4, Dark);
      p.Ring(cx, 60, 6, 6, Dark);
    }
  }
  return p;
}

Picture Badge(int w, int h, Rgb band, Rgb mark) {
  Picture p(w, h, White);
  p.Fill(0, 0, w, h / 3, band);
  p.Fill(w / 4, h / 2, w * 3 / 4, h / 2 + h / 6, mark);
  p.Frame(0, 0, w, h, Dark);
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_pictures <folder>\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  struct Item {
    const char* name;
    Picture picture;
  };
  const Rgb blue{40, 90, 160}, green{40, 140, 80}, red{170, 50, 40}, grey{120, 120, 130};
  const std::vector<Item> items = {
      // The series pictures: the family's fans in a row on its casing.
      {"Kuva09", Unit(3, false, blue)},  {"Kuva10", Unit(2, false, blue)},  {"Kuva11", Unit(2, false, blue)},
      {"Kuva12", Unit(3, false, blue)},  {"Kuva14", Unit(3, false, green)}, {"Kuva15", Unit(2, false, green)},
      {"Kuva16", Unit(2, false, grey)},  {"Kuva17", Unit(3, false, grey)},  {"Kuva18", Unit(3, false, red)},
      {"Kuva19", Unit(3, false, red)},   {"Kuva20", Unit(3, false, red)},   {"Kuva21", Unit(3, false, grey)},
      {"Kuva22", Unit(4, false, red)},   {"Kuva23", Unit(4, false, red)},   {"Kuva24", Unit(4, false, red)},
      {"Kuva25", Unit(4, false, grey)},  {"Kuva26", Unit(1, false, blue)},  {"Kuva27", Unit(1, false, green)},
      {"Kuva28", Unit(2, false, grey)},  {"Kuva30", Unit(2, false, grey)},  {"Kuva32", Unit(2, false, green)},
      {"Kuva34", Unit(2, false, green)}, {"Kuva36", Unit(2, false, grey)},  {"Kuva37", Unit(2, false, green)},
      {"Kuva38", Unit(3, false, green)}, {"Kuva39", Unit(4, false, green)}, {"Kuva44", Unit(2, false, grey)},
      {"Kuva45", Unit(2, false, green)}, {"Kuva48", Unit(2, false, blue)},  {"Kuva49", Unit(2, false, green)},
      {"Kuva50", Unit(2, false, grey)},  {"Kuva51", Unit(2, false, green)}, {"Kuva52", Unit(2, false, red)},
      {"Kuva53", Unit(2, false, red)},   {"Kuva54", Unit(3, false, grey)},  {"Kuva56", Unit(1, false, red)},
      {"Kuva57", Unit(1, false, red)},   {"Kuva58", Unit(0, true, blue)},   {"Kuva59", Unit(0, true, green)},
      {"Ev1", Badge(80, 60, blue, Copper)},
      {"Ev2", Badge(80, 60, red, Copper)}, {"Ev3", Badge(80, 60, green, Copper)},
      {"Logo1", Badge(120, 40, red, Dark)}, {"Logo2", Badge(120, 40, green, Dark)},
      {"Logo3", Badge(120, 40, blue, Dark)}, {"TyyppiA", Unit(1, false, blue)},
      {"TyyppiB", Unit(2, false, blue)},  {"VapaaKonv", Unit(0, true, grey)},
      // The data sheets: the maker's and the program's logos, the EV mark,
      // the sound picture and the free-convection unit.
      {"ArktLogo", Badge(150, 43, blue, Copper)}, {"KDLogo", Badge(134, 37, green, Dark)},
      {"EVLogo", Badge(120, 40, green, Copper)}, {"AanKuva", Unit(2, false, grey)},
      {"YKKuva", Unit(0, true, blue)},
  };
  for (const Item& item : items) {
    const std::string path = folder + item.name + ".bmp";
    if (!item.picture.Save(path)) {
      std::fprintf(stderr, "make_pictures: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
