// Air flows, the fan base class, supply networks, the fan catalogue and
// CreateFan.
#include "PPuhGlob.h"

#include <cmath>
#include <map>
#include <vector>

#include "PAir.h"
#include "PProc.h"
#include "PTypes.h"

// ---------------------------------------------------------------------------
// Supply networks

const TSupplyNetwork SupplyNetworks[SupplyNetworkCount] = {
    {0, 0, 0},
    {50, 400, 1.7320510f},
    {50, 230, 1},
    {50, 230, 1.7320510f},
    {60, 440, 1.7320510f},
    {60, 230, 1.7320510f},
};

// Indexed by the same network number as SupplyNetworks: entry 2, "1/230V/50Hz", belongs to the row
// {50, 230, 1}. A new network therefore needs its row or text at the same position in all three
// tables. The extra last entry, at index SupplyNetworkCount, stands for no valid network.
const char* const SupplyNetworkNames[SupplyNetworkCount + 1] = {
    "Default", "3/400V/50Hz", "1/230V/50Hz", "3/230V/50Hz", "3/440V/60Hz", "3/230V/60Hz", "-"};

// The range test has to come before the table is indexed; any number outside it gives "-". The
// text numbers run in the order of the networks, so network 4 uses text 13464, and the built-in
// name is passed along with it.
std::string SupplyNetworkText(int32_t network) {
  if (network < 0 || network >= SupplyNetworkCount) return "-";
  constexpr int32_t FirstNetworkText = 13460;
  return TextByNumberOr(FirstNetworkText + network, SupplyNetworkNames[network]);
}

// Same order as SupplyNetworkNames, but the extra last entry is "*" instead of "-".
const char* const SupplyNetworkShortNames[SupplyNetworkCount + 1] = {
    "Default", "3/400/50", "1/230/50", "3/230/50", "3/440/60", "3/230/60", "*"};

// ---------------------------------------------------------------------------
// The fan catalogue: Puh_id, name, item code, outlet-position flag, class,
// default network, allowed networks.

const TPuhArrRec PuhArr[PuhArrCount] = {
    {1310, "FB035-VDK.2C.6S (1400)", "178871", 1, "TPuhFB035_1400_VDK_2C_6S", 1, NetworkBit(1)},
    {1312, "FB035-VDK.2C.6S (1150)", "178871", 1, "TPuhFB035_1150_VDK_2C_6S", 1, NetworkBit(1)},
    {1314, "FB035-SDK.2C.6S (900)", "178905", 1, "TPuhFB035_900_SDK_2C_6S", 1, NetworkBit(1)},
    {1316, "FB035-SDK.2C.6S (700)", "178905", 1, "TPuhFB035_700_SDK_2C_6S", 1, NetworkBit(1)},
    {1410, "FB045-VD_.4C.6P (1400)", "178913", 1, "TPuhFB045_1400_VDK_4C_6P", 1, NetworkBit(1)},
    {1412, "FB045-VD_.4C.6P (1150)", "178913", 1, "TPuhFB045_1150_VDK_4C_6P", 1, NetworkBit(1)},
    {1414, "FB045-SD_.4C.6P (900)", "178921", 1, "TPuhFB045_900_SDK_4C_6P", 1, NetworkBit(1)},
    {1416, "FB045-SD_.4C.6P (700)", "178921", 1, "TPuhFB045_700_SDK_4C_6P", 1, NetworkBit(1)},
    {1510, "FB050-VDK.4I.6P (1400)", "178939", 1, "TPuhFB050_1400_VDK_4I_6P", 1, NetworkBit(1)},
    {1512, "FB050-VDK.4I.6P (1150)", "178939", 1, "TPuhFB050_1150_VDK_4I_6P", 1, NetworkBit(1)},
    {1514, "FB050-SDK.4C.6P (900)", "178947", 1, "TPuhFB050_900_SDK_4C_6P", 1, NetworkBit(1)},
    {1516, "FB050-SDK.4C.6P (700)", "178947", 1, "TPuhFB050_700_SDK_4C_6P", 1, NetworkBit(1)},
    {1530, "FB050-4DK.4I.6P (1400)", "181438", 1, "TPuhFB050_1400_4DK_4I_6P_Norja", 3, NetworkBit(3)},
    {1532, "FB050-4DK.4I.6P (1150)", "181438", 1, "TPuhFB050_1150_4DK_4I_6P_Norja", 3, NetworkBit(3)},
    {1540, "FB056-VD_.4I.6L (1400)", "178954", 1, "TPuhFB056_1400_VDK_4I_6L", 1, NetworkBit(1)},
    {1542, "FB056-VD_.4I.6L (1150)", "178954", 1, "TPuhFB056_1150_VDK_4I_6L", 1, NetworkBit(1)},
    {1544, "FB056-SDK.4F.6L (900)", "178962", 1, "TPuhFB056_900_SDK_4F_6L", 1, NetworkBit(1)},
    {1546, "FB056-SDK.4F.6L (700)", "178962", 1, "TPuhFB056_700_SDK_4F_6L", 1, NetworkBit(1)},
    {1460, "FE045-VDK.4F.3 (NVD-1400)", "222000", 0, "TPuhFE045_1400_VDK_4F3", 1, NetworkBit(1)},
    {1462, "FE045-VDK.4F.3 (NVD-1150)", "222000", 0, "TPuhFE045_1150_VDK_4F3", 1, NetworkBit(1)},
    {1464, "FE045-SDK.4F.3 (NVD-900)", "222001", 0, "TPuhFE045_900_SDK_4F3", 1, NetworkBit(1)},
    {1466, "FE045-SDK.4F.3 (NVD-700)", "222001", 0, "TPuhFE045_700_SDK_4F3", 1, NetworkBit(1)},
    {1520, "FE050-VDK.4I.3 (NVD-1400)", "222002", 0, "TPuhFE050_1400_VDK_4I3", 1, NetworkBit(1)},
    {1522, "FE050-VDK.4I.3 (NVD-1150)", "222002", 0, "TPuhFE050_1150_VDK_4I3", 1, NetworkBit(1)},
    {1524, "FE050-SDK.4F.3 (NVD-900)", "222003", 0, "TPuhFE050_900_SDK_4F3", 1, NetworkBit(1)},
    {1526, "FE050-SDK.4F.3 (NVD-700)", "222003", 0, "TPuhFE050_700_SDK_4F3", 1, NetworkBit(1)},
    {2510, "50AC/4/6/28 (1400)", "WWWxxx", 1, "TPuh50AC_1400_4_6_28", 1, NetworkBit(1)},
    {2550, "56AC/4/6/20 (1400)", "WWWxxx", 1, "TPuh56AC_1400_4_6_20", 1, NetworkBit(1)},
    {2554, "56AC/4/6/24 (1400)", "WWWxxx", 1, "TPuh56AC_1400_4_6_24", 1, NetworkBit(1)},
    {2620, "63AC/4/6/22 (1400)", "220624", 1, "TPuh63AC_1400_4_6_22", 1, NetworkBit(1)},
    {2624, "63AC/6/6/22 (900)", "220632", 1, "TPuh63AC_900_6_6_22", 1, NetworkBit(1)},
    {2730, "71AC/4/6/24 (1400)", "220640", 1, "TPuh71AC_1400_4_6_24", 1, NetworkBit(1)},
    {2734, "71AC/6/6/24 (900)", "220657", 1, "TPuh71AC_900_6_6_24", 1, NetworkBit(1)},
    {2830, "TEST-80AC/4/6/24 (1400)", "xx", 1, "TPuh80AC_1400_4_6_24", 1, NetworkBit(1)},
    {7340, "NM/Nicotra N4-305-28° (1700)", "1958", 1, "TPuhSiipiNicotra_N4_305_28", 4, NetworkBit(4)},
    {7350, "NM/Nicotra N4-305-40° (1700)", "1966", 1, "TPuhSiipiNicotra_N4_305_40", 4, NetworkBit(4)},
    {7440, "NM/Nicotra N4-406-22° (1700)", "57554", 1, "TPuhSiipiNicotra_N4_406_22", 4, NetworkBit(4)},
    {7450, "NM/Nicotra N4-406-32° (1700)", "2022", 1, "TPuhSiipiNicotra_N4_406_32", 4, NetworkBit(4)},
    {7540, "MF-560-5GL-30-170 (1400)", "x", 1, "TPuhSiipiMultifan_560_5GL_30", 1, NetworkBit(1)},
    {7610, "UHB/MF-630-5-37-170 (1400)", "184606", 1, "TPuhSiipiMultifan_630_5_37", 1, NetworkBit(1)},
    {7611, "UHB/MF-630-5-37-170 (950)", "184606", 1, "TPuhSiipiMultifan_630_5_37", 1, NetworkBit(1)},
    {7620, "UTQ/MF-630-5-37-170 (1400)", "E6501", 0, "TPuhSiipiUTQMultifan_630_5_37", 1, NetworkBit(1)},
    {7621, "UTQ/MF-630-5-37-170 (950)", "11804", 0, "TPuhSiipiUTQMultifan_630_5_37", 1, NetworkBit(1)},
    {7710, "UHB/MF-710-5-40-170 (1400)", "184818", 1, "TPuhSiipiMultifan_710_5_40", 1, NetworkBit(1)},
    {7711, "UHB/MF-710-5-40-170 (950)", "184818", 1, "TPuhSiipiMultifan_710_5_40", 1, NetworkBit(1)},
    {7910, "Wevra/Axt 914-5-32° (950)", "222023", 1, "TPuhSiipiAxt_914_5_32", 1, NetworkBit(1)},
    {7911, "Wevra/Axt 914-5-32° (720)", "222023", 1, "TPuhSiipiAxt_914_5_32", 1, NetworkBit(1)},
    {7912, "Wevra/Axt 914-5-32° (600)", "222023", 1, "TPuhSiipiAxt_914_5_32", 1, NetworkBit(1)},
    {7913, "Wevra/Axt 914-5-32° (500)", "222023", 1, "TPuhSiipiAxt_914_5_32", 1, NetworkBit(1)},
    {7914, "Wevra/Axt 914-5-32° (350)", "222023", 1, "TPuhSiipiAxt_914_5_32", 1, NetworkBit(1)},
    {7921, "Axteco 914-5-33° (720)", "NONE", 1, "TPuhSiipiAxt_914_5_33", 1, NetworkBit(1)},
    {7930, "Axteco 914-5-34° (900)", "NONE", 1, "TPuhSiipiAxt_914_5_34", 1, NetworkBit(1)},
    {7931, "Axteco 914-5-34° (720)", "NONE", 1, "TPuhSiipiAxt_914_5_34", 1, NetworkBit(1)},
    {7932, "Axteco 914-5-34° (600)", "NONE", 1, "TPuhSiipiAxt_914_5_34", 1, NetworkBit(1)},
    {7933, "Axteco 914-5-34° (500)", "NONE", 1, "TPuhSiipiAxt_914_5_34", 1, NetworkBit(1)},
    {7940, "WMax/Axt 914-5-32° (950)", "NONE", 1, "TPuhSiipi_WMax_Axt_914_5_32", 1, NetworkBit(1)},
    {7941, "WMax/Axt 914-5-32° (720)", "NONE", 1, "TPuhSiipi_WMax_Axt_914_5_32", 1, NetworkBit(1)},
    {7942, "WMax/Axt 914-5-32° (560)", "NONE", 1, "TPuhSiipi_WMax_Axt_914_5_32", 1, NetworkBit(1)},
    {7943, "WMax/Axt 914-5-32° (470)", "NONE", 1, "TPuhSiipi_WMax_Axt_914_5_32", 1, NetworkBit(1)},
    {7944, "WMax/Axt 914-5-32° (350)", "NONE", 1, "TPuhSiipi_WMax_Axt_914_5_32", 1, NetworkBit(1)},
    {7010, "JV/Axt 1240-5-29° (900)", "NONE", 1, "TPuhSiipiAxt_1240_5_29", 4, NetworkBit(4)},
    {7011, "Wevra/Axt 1240-5-32° (720)", "222025", 1, "TPuhSiipiAxt_1240_5_32", 1, NetworkBit(1)},
    {7012, "Wevra/Axt 1240-5-32° (600)", "222025", 1, "TPuhSiipiAxt_1240_5_32", 1, NetworkBit(1)},
    {7013, "Wevra/Axt 1240-5-32° (500)", "222026", 1, "TPuhSiipiAxt_1240_5_32", 1, NetworkBit(1)},
    {7014, "Wevra/Axt 1240-5-32° (350)", "222026", 1, "TPuhSiipiAxt_1240_5_32", 1, NetworkBit(1)},
    {7020, "WMax/MW 1240/6-6/45°/7XR (950)", "x", 1, "TPuhSiipi_WMax_MW_1240_6_6_45_7X_950", 1, NetworkBit(1)},
    {7021, "WMax/MW 1240/6-6/45°/7XR (720)", "222025", 1, "TPuhSiipi_WMax_MW_1240_6_6_45_7X_720", 1, NetworkBit(1)},
    {7022, "WMax/Axt 1240-5-32° (560)", "222025", 1, "TPuhSiipi_WMax_Axt_1240_5_32", 1, NetworkBit(1)},
    {7023, "WMax/Axt 1240-5-32° (470)", "222025", 1, "TPuhSiipi_WMax_Axt_1240_5_32", 1, NetworkBit(1)},
    {7024, "WMax/Axt 1240-5-32° (350)", "222025", 1, "TPuhSiipi_WMax_Axt_1240_5_32", 1, NetworkBit(1)},
    {7063, "JV/Axt 1965-6-29° (475)", "NONE", 1, "TPuhSiipiAxt_1965_6_29", 1, NetworkBit(1)},
    {7073, "JV/Axt 1965-6-30° (475)", "NONE", 1, "TPuhSiipiAxt_1965_6_30", 1, NetworkBit(1)},
    {7083, "JV/Axt 1965-6-31° (475)", "NONE", 1, "TPuhSiipiAxt_1965_6_31", 1, NetworkBit(1)},
    {7093, "JV/Axt 1965-6-32° (475)", "NONE", 1, "TPuhSiipiAxt_1965_6_32", 1, NetworkBit(1)},
    {7541, "NVZZ/MF 552-5-37°-170 (1500)", "NONE", 1, "TPuhSiipiMultifan_552_5_37", 1, NetworkBit(1)},
    {7542, "NVZZ/MF 552-5-45°-170 (1500)", "NONE", 1, "TPuhSiipiMultifan_552_5_45", 1, NetworkBit(1)},
    {7543, "NVZZ/MF 552-5-30°-170 (1800)", "NONE", 1, "TPuhSiipiMultifan_552_5_30", 4, NetworkBit(4)},
    {7544, "NVZZ/MF 552-5-37°-170 (1800)", "NONE", 1, "TPuhSiipiMultifan_552_5_37", 4, NetworkBit(4)},
    {7630, "NVZZ/MF 625-5-37°-170 (1500)", "184606", 1, "TPuhSiipiMultiFan_625_5_37", 1, NetworkBit(1)},
    {7631, "NVZZ/MF 625-5-45°-170 (1500)", "NONE", 1, "TPuhSiipiMultiFan_625_5_45", 1, NetworkBit(1)},
    {7632, "NVZZ/MF 625-5-30°-170 (1800)", "NONE", 1, "TPuhSiipiMultiFan_625_5_30", 4, NetworkBit(4)},
    {7633, "NVZZ/MF 625-5-37°-170 (1800)", "NONE", 1, "TPuhSiipiMultiFan_625_5_37", 4, NetworkBit(4)},
    {7720, "NVZZ/MF 704-5-40°-170 (1500)", "184812", 1, "TPuhSiipiMultiFan_704_5_40", 1, NetworkBit(1)},
    {7721, "NVZZ/MF 704-5-45°-170 (1500)", "NONE", 1, "TPuhSiipiMultiFan_704_5_45", 1, NetworkBit(1)},
    {7722, "NVZZ/MF 704-5-30°-170 (1800)", "NONE", 1, "TPuhSiipiMultiFan_704_5_30", 4, NetworkBit(4)},
    {7723, "NVZZ/MF 704-5-37°-170 (1800)", "NONE", 1, "TPuhSiipiMultiFan_704_5_37", 4, NetworkBit(4)},
    {7730, "NVZZ/MF 794-6-35°-280 (1500)", "NONE", 1, "TPuhSiipiMultiFan_794_6_35", 1, NetworkBit(1)},
    {7731, "NVZZ/MF 794-6-40°-280 (1500)", "NONE", 1, "TPuhSiipiMultiFan_794_6_40", 1, NetworkBit(1)},
    {7732, "NVZZ/MF 794-6-30°-280 (1800)", "NONE", 1, "TPuhSiipiMultiFan_794_6_30", 4, NetworkBit(4)},
    {7733, "NVZZ/MF 794-6-33°-280 (1800)", "NONE", 1, "TPuhSiipiMultiFan_794_6_33", 4, NetworkBit(4)},
    {7950, "Wevra/MW 911/4-4/43°/1W (950)", "NONE", 1, "TPuhSiipiMW_911_4_4_43_1W", 1, NetworkBit(1)},
    {7951, "Wevra/MW 911/4-4/43°/1W (720)", "NONE", 1, "TPuhSiipiMW_911_4_4_43_1W", 1, NetworkBit(1)},
    {7952, "Wevra/MW 911/4-4/43°/1W (560)", "NONE", 1, "TPuhSiipiMW_911_4_4_43_1W", 1, NetworkBit(1)},
    {7953, "Wevra/MW 911/4-4/43°/1W (470)", "NONE", 1, "TPuhSiipiMW_911_4_4_43_1W", 1, NetworkBit(1)},
    {7954, "Wevra/MW 911/4-4/43°/1W (350)", "NONE", 1, "TPuhSiipiMW_911_4_4_43_1W", 1, NetworkBit(1)},
    {4350, "Akt-EC-350-1400", "xxx", 1, "TPuhAktEC_350_1400", 1, NetworkBit(1) | NetworkBit(2) | NetworkBit(3)},
    {4352, "Akt-EC-350-1150", "xxx", 1, "TPuhAktEC_350_1150_Norja", 3, NetworkBit(3)},
    {4420, "AFK-400-30/4-4T (4D)", "-", 1, "TPuhAFK_400_30_4_4T_4D", 4, NetworkBit(4)},
    {4550, "Akt-EC-500-1400", "xxx", 1, "TPuhAktEC_500_1400", 1, NetworkBit(1) | NetworkBit(2) | NetworkBit(3)},
    {4552, "Akt-EC-500-1150", "xxx", 1, "TPuhAktEC_500_1150", 1, NetworkBit(1) | NetworkBit(3)},
    {4554, "Akt-EC-500-900", "xxx", 1, "TPuhAktEC_500_900", 1, NetworkBit(1) | NetworkBit(3)},
    {4556, "Akt-EC-500-700", "xxx", 1, "TPuhAktEC_500_700", 1, NetworkBit(1) | NetworkBit(3)},
    {4650, "Akt-EC-630-1400", "xxx", 1, "TPuhAktEC_630_1400", 1, NetworkBit(1) | NetworkBit(3)},
    {4652, "Akt-EC-630-1150", "xxx", 1, "TPuhAktEC_630_1150", 1, NetworkBit(1) | NetworkBit(3)},
    {4654, "Akt-EC-630-900", "xxx", 1, "TPuhAktEC_630_900", 1, NetworkBit(1) | NetworkBit(2) | NetworkBit(3)},
    {4656, "Akt-EC-630-700", "xxx", 1, "TPuhAktEC_630_700", 1, NetworkBit(1) | NetworkBit(3)},
    {3150, "Ø178 16W Zentra Junior (1500)", "1776@18", 0, "TPuhNZJ_D178_16W_1500", 2, NetworkBit(2)},
    {3250, "Ø254 16W Zentra (1300)", "1784@19", 1, "TPuhZentra16W_1300", 2, NetworkBit(2)},
    {3252, "Ø254 16W Zentra Duo (1300)", "1784@18", 0, "TPuhZentraDuo16W_1300", 2, NetworkBit(2)},
    {3540, "EBM-S4D350-AA16-14 (1400)", "207480", 1, "TPuhEBM_S4D350_AA16_14_1400", 1, NetworkBit(1)},
    {3450, "AFK450-30/4-4T-AN (4D)", "none", 0, "TPuhAFK450_30_4_4T_AN", 1, NetworkBit(1)},
    {3550, "Nicotra 560 High speed", "xxx", 1, "TPuhNicotra560_HighSpeed", 1, NetworkBit(1)},
    {3555, "Nicotra 560 Low speed", "xxx", 1, "TPuhNicotra560_LowSpeed", 1, NetworkBit(1)},
};

namespace {

// Row numbers 0 to 112 sorted ascending by Puh_id: a recursive quicksort
// with the last element of the range as the pivot.
void QuickSortByPuhId(std::vector<int32_t>& rows, int32_t lo, int32_t hi) {
  // Also ends the empty ranges: when the pivot has the smallest id, i stays at lo and the left
  // call gets hi = lo - 1.
  if (lo >= hi) return;
  const int32_t pivot = PuhArr[rows[hi]].Puh_id;
  int32_t i = lo;
  // While this runs, rows[lo..i-1] have ids below the pivot and rows[i..j-1] have ids at or above
  // it. With ids 5, 2, 9, 4 the pivot is 4; only 2 is moved, giving 2, 5, 9, 4 with i = 1.
  for (int32_t j = lo; j < hi; ++j) {
    if (PuhArr[rows[j]].Puh_id < pivot) {
      std::swap(rows[i], rows[j]);
      ++i;
    }
  }
  // Puts the pivot between the two parts, in its final place; the example becomes 2, 4, 9, 5. The
  // calls below leave the pivot out, so each range is shorter than this one and the recursion
  // ends.
  std::swap(rows[i], rows[hi]);
  QuickSortByPuhId(rows, lo, i - 1);
  QuickSortByPuhId(rows, i + 1, hi);
}

// The catalogue itself is not in Puh_id order (1530 stands before 1460), so the row numbers are
// sorted and PuhArr is left as it is. The vector is built on the first call and shared by the
// later ones.
const std::vector<int32_t>& SortedPuhIndex() {
  static const std::vector<int32_t> index = [] {
    std::vector<int32_t> rows(PuhArrCount);
    for (int32_t i = 0; i < PuhArrCount; ++i) rows[i] = i;
    QuickSortByPuhId(rows, 0, PuhArrCount - 1);
    return rows;
  }();
  return index;
}

// The index is sorted when the program starts.
[[maybe_unused]] const bool puhIndexSortedAtStart = (SortedPuhIndex(), true);

// A static inside a function is created on first use, so classes can be registered while other
// source files are still initialising their globals, whatever order that happens in.
std::map<std::string, TFanCreator>& FanClassTable() {
  static std::map<std::string, TFanCreator> table;
  return table;
}

}  // namespace

// Binary search through the sorted row numbers. The result is the row in PuhArr, not the position
// in the sorted index. The ids 0 and 1 are not in the catalogue and give -1, which the caller has
// to test for; any other id that is not found throws.
int32_t EtsiPuhArrNdx(int32_t Puh_id) {
  if (Puh_id == 0 || Puh_id == 1) return -1;
  const std::vector<int32_t>& rows = SortedPuhIndex();
  int32_t low = 0;
  int32_t high = PuhArrCount - 1;
  // If the id is in the catalogue, its position lies in low..high. For 1310, the smallest of the
  // 113 ids, the middles are 56, 27, 13, 6, 2 and 0, and rows[0] is catalogue row 0. For an
  // unknown id the range becomes empty and the loop ends.
  while (low <= high) {
    const int32_t middle = low + (high - low) / 2;
    const int32_t id = PuhArr[rows[middle]].Puh_id;
    if (id == Puh_id) return rows[middle];
    if (id < Puh_id) {
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  throw EInternalError("KD - Internal error: UNKNOWN \"Puh_id\" in EtsiPuhArrNdx() in module PPuhGlob");
}

// The name must equal the ClassName text in PuhArr exactly, letter case included: the catalogue
// has both "TPuhSiipiMultifan_552_5_37" and "TPuhSiipiMultiFan_625_5_37". Registering a name again
// replaces its earlier creator.
void RegisterFanClass(const char* className, TFanCreator creator) {
  FanClassTable()[className] = creator;
}

bool FanClassRegistered(const std::string& className) {
  // Uses count because operator[] would insert an empty creator for an unknown name, and CreateFan
  // would then find it.
  return FanClassTable().count(className) != 0;
}

// Goes from the id to the catalogue row, from the row to the class name, and from the name to the
// registered creator. The ids 0 and 1 end in error 1, and a class that was not registered before
// the call ends in error 2.
std::unique_ptr<TPuhallin> CreateFan(int32_t Puh_id) {
  const int32_t index = EtsiPuhArrNdx(Puh_id);
  if (index < 0) throw EInternalError("KD: Internal error 1 in CreateFan() in PPuhGlob");
  const auto& table = FanClassTable();
  const auto found = table.find(PuhArr[index].ClassName);
  if (found == table.end()) {
    throw EInternalError(std::string("KD: Internal error 2 in CreateFan() in PPuhGlob: fan class ") +
                         PuhArr[index].ClassName + " is not available");
  }
  // Several rows can share one class, for instance 7610 and 7611, so the creator gets both the id
  // and the row to tell the variants apart.
  return found->second(Puh_id, index);
}

// Decibels cannot be added directly: each band is turned into a power ratio, the ratios are summed
// and the sum is turned back. Eight bands of 60 dB give 10 log10(8 x 10^6) = 69.0 dB. A band of 0
// dB still adds a ratio of 1.
double SpectrumTotal(const float spectrum[8]) {
  double sum = 0;
  for (int i = 0; i < 8; ++i) sum += std::pow(10.0, 0.1 * spectrum[i]);
  return 10.0 * Log10(sum);
}

// ---------------------------------------------------------------------------
// TIlmaMaara

TIlmaMaara::TIlmaMaara(int32_t kind) : FCode("--"), FName("--"), FKind(kind) {
  // The starting humidity is the water content at 50 % relative humidity for the initial
  // temperature and pressure. It must be set before UpdateDensity, which reads FX.
  FX = static_cast<float>(X_from_RH(FT, 50, FP));
  // Kind 1 accepts flows a hundred times smaller than the other kinds.
  Fqv_min = kind == 1 ? 1e-6 : 1e-4;
  Fqv_max = 400;
  UpdateDensity();
}

// Derives the vapour pressure from the water content and the total pressure, then the density of
// the moist air. FRho is a stored value, so it goes stale if FT, FX or FP is changed without this
// call.
void TIlmaMaara::UpdateDensity() { FRho = Rho_MoistAir(FT, Pw_from_X(FX, FP), FP); }

// Keeps the flow that was given last and recomputes the other one, so FRho must be up to date
// first. With a given mass flow of 1.2 kg/s, a density falling from 1.2 to 1.0 raises the volume
// flow from 1.0 to 1.2 m3/s.
void TIlmaMaara::UpdateFlows() {
  if (FMassFlowGiven) {
    Fqv = Fqm / FRho;
  } else {
    Fqm = FRho * Fqv;
  }
}

void TIlmaMaara::SetT(double T) {
  FT = T;
  UpdateDensity();
  // This overwrites a water content set earlier with SetX, so a caller who wants its own humidity
  // must call SetX after SetT.
  FX = static_cast<float>(X_from_RH(FT, 50, FP));
  UpdateFlows();
}

void TIlmaMaara::SetX(float x) {
  FX = x;
  UpdateDensity();
  UpdateFlows();
}

// The water content FX is kept; only the density and the flow derived from it follow the new
// pressure.
void TIlmaMaara::SetP(double p) {
  FP = p;
  UpdateDensity();
  UpdateFlows();
}

// The limits have a tolerance of 2 %: with Fqv_max = 400, a flow of 408 m3/s is still accepted,
// and it is stored as given, not clamped. Both tests come before the first assignment, so a
// rejected flow leaves the stored flows unchanged.
void TIlmaMaara::Set_qv(double q) {
  if (q / Fqv_min < 0.98) throw EPuhException(ErrPuhFlowTooSmall);
  if (q / Fqv_max > 1.02) throw EPuhException(ErrPuhFlowTooLarge);
  FMassFlowGiven = 0;
  Fqv = q;
  Fqm = FRho * q;
}

// Makes the mass flow the held quantity, so later changes of the air state recompute the volume
// flow from it until Set_qv is called.
void TIlmaMaara::Set_qm(double q) {
  FMassFlowGiven = 1;
  Fqm = q;
  Fqv = q / FRho;
}

// ---------------------------------------------------------------------------
// TPuhallin

TPuhallin::TPuhallin(int32_t Puh_id, int32_t catalogueIndex) : TIlmaMaara(Puh_id) {
  // Must precede the reference into PuhArr below, which is not checked again.
  if (catalogueIndex < 0 || catalogueIndex >= PuhArrCount) {
    throw EInternalError("KD: Internal error: catalogue index out of range in TPuhallin.Create() in module PPuhGlob");
  }
  const TPuhArrRec& row = PuhArr[catalogueIndex];
  FName = row.Name;
  FCode = row.Code;
  FUlosPuh = row.UlosPuh;
  FDefaultNetwork = row.DefaultNetwork;
  FAllowedNetworks = row.AllowedNetworks;
  // The fan starts on its default network. SetUp is not called here: it needs CurvePressure, and
  // while a base constructor runs, virtual calls do not reach the derived class.
  FNetwork = row.DefaultNetwork;
}

// The base setter runs first because MaxPressure scales with the new density. Only Fps_max is
// refreshed; Fps, Fpd and Fpt keep the values of the last Set_qv, so that has to be called again
// to get the operating point in the new air. SetX and SetP work the same way.
void TPuhallin::SetT(double T) {
  TIlmaMaara::SetT(T);
  Fps_max = MaxPressure();
}

void TPuhallin::SetX(float x) {
  TIlmaMaara::SetX(x);
  Fps_max = MaxPressure();
}

void TPuhallin::SetP(double p) {
  TIlmaMaara::SetP(p);
  Fps_max = MaxPressure();
}

// Sets the whole operating point. The notes are cleared first, so those of the previous point are
// gone even if the flow is then rejected with an exception.
void TPuhallin::Set_qv(double q) {
  FVirheet.Clear();
  TIlmaMaara::Set_qv(q);
  Fps_ref = CurvePressure(q);
  // The curve holds for 1.2 kg/m3 and pressure is proportional to density: 120 Pa on the curve
  // becomes 110 Pa at 1.1 kg/m3.
  Fps = FRho / 1.2 * Fps_ref;
  Fv = q / FArea;
  // Dynamic pressure from the mean velocity over the full circle of the fan diameter. At 1 m3/s
  // through a 0.5 m fan the velocity is 5.09 m/s, which gives 15.6 Pa at 1.2 kg/m3.
  Fpd = FRho * Fv * Fv / 2;
  Fpt = Fps + Fpd;
  // The sound is not computed here; GetSoundSpectrum does it when the spectrum is next asked for.
  FSpectrumValid = 0;
}

// A fan's pressures and velocity are worked out from the volume flow in Set_qv, so a mass flow is
// refused.
void TPuhallin::Set_qm(double) {
  throw EInternalError("KD: Internal error: Call to invalid function TPuhallin.Set_qm() in module PPuhGlob");
}

// This version uses the rated spectrum whatever the operating point. The total comes from FLW,
// which SetUp must have filled in before.
void TPuhallin::SoundAtSpeed() {
  for (int i = 0; i < 8; ++i) FSpectrum[i] = FRatedSpectrum[i];
  FSpectrumTotal = FLW;
  FSpectrumValid = 1;
}

// Takes the pressure at the smallest flow as the maximum, which is right for a curve that falls
// from there on.
double TPuhallin::MaxPressure() { return CurvePressure(Fqv_min) * FRho / 1.2; }

// The rated power as stored, without the density correction that InputWatts applies.
float TPuhallin::RatedWatts() { return FRatedWatts; }

// Network 0 means the fan's default. Fan 4552 allows networks 1 and 3, so 0 selects 1, while 2
// throws and leaves the current network in place. The upper limit is tested first, so NetworkBit
// gets only known network numbers.
void TPuhallin::SetVerkko(uint8_t network) {
  if (network == 0) network = FDefaultNetwork;
  if (network > MaxSupplyNetwork || (FAllowedNetworks & NetworkBit(network)) == 0) {
    throw EInternalError(TextByNumber(TextPuhNetworkError) + " Module: PPuhGlob, TPuhallin.SetVerkko()");
  }
  FNetwork = network;
}

double TPuhallin::ExtraPressure() { return 0; }

// Clears the caller's string so that text from an earlier call does not remain.
void TPuhallin::ExtraPressureText(std::string& text) { text.clear(); }

double TPuhallin::LossCoefficient() { return 0; }

void TPuhallin::LossCoefficientText(std::string& text) { text.clear(); }

// Reads the curve at another flow, corrected for density, without storing that flow or checking it
// against Fqv_min and Fqv_max.
double TPuhallin::PressureAt(double q) { return CurvePressure(q) * FRho / 1.2; }

// Adds at most one note per call, and does not clear earlier ones. Set_qv empties the list, so
// call this after it or the note is lost.
void TPuhallin::CheckLimits() {
  // The limits are singles; the air temperature is compared at their
  // precision, so a fan exactly at a limit counts as at it.
  const float T = static_cast<float>(FT);
  if (T <= FT_min) {
    FVirheet.Add(NotePuhTooCold);
  } else if (T >= FT_max) {
    FVirheet.Add(NotePuhTooWarm);
  }
}

float TPuhallin::InputWatts() { return static_cast<float>(FRho / 1.2 * FRatedWatts); }

// Completes a fan once its diameter, speed, start flow and rated spectrum are in place.
void TPuhallin::SetUp() {
  FSpeed = FRpm;
  FArea = M_PI * FD * FD / 4;
  // Scales the field in place, so a second call of SetUp on the same fan would scale the current
  // again.
  FMaxCurrent = static_cast<float>(FMaxCurrent * 1.453 / 1.2);
  // An impeller fan gets no starting point here: Set_qv is not called, and the starting total
  // pressure is 0.
  if (IsImpellerFan()) {
    Fps_max = MaxPressure();
    Fpt_start = 0;
  } else {
    // Pressure at the smallest flow at 1.2 kg/m3, without the correction for the actual density
    // that Fps_max has.
    FpCurveMin = CurvePressure(Fqv_min);
    FpCurveMin80 = 0.8 * FpCurveMin;
    // Needs FArea from above for the velocity. The start flow must lie within the flow limits,
    // otherwise the exception of Set_qv leaves SetUp.
    Set_qv(FStartFlow);
    Fpt_start = Fpt;
    // A fan is usable as made: its maximum pressure holds for the air state
    // it starts with (the state setters keep it up to date from here on).
    Fps_max = MaxPressure();
  }
  FLW = SpectrumTotal(FRatedSpectrum);
  FSpectrumTotal = FLW;
  for (int i = 0; i < 8; ++i) FSpectrum[i] = FRatedSpectrum[i];
}

// Computes the spectrum only if it has become invalid since the last request, then copies it out.
// The caller must provide room for eight values.
void TPuhallin::GetSoundSpectrum(float spectrum[8]) {
  if (!FSpectrumValid) SoundAtSpeed();
  for (int i = 0; i < 8; ++i) spectrum[i] = FSpectrum[i];
}

// Rounds instead of truncating, because FD * 1000 can fall just below a whole number and would
// then lose a millimetre.
int32_t TPuhallin::Diameter_mm() const { return static_cast<int32_t>(std::nearbyint(FD * 1000)); }
