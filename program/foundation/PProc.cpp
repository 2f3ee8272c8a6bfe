// Numeric and text helpers, the yield hook and the timed wait.
#include "PProc.h"

#include <charconv>
#include <cmath>

#include "PAir.h"
#include "PTypes.h"
#include "platform/Clock.h"
#include "platform/Locale.h"
#include "platform/NumberText.h"

double Power(double base, double exponent) {
  if (!(base > 0)) throw EInternalError("KD - Internal error in Power() in module PProc");
  return static_cast<double>(std::exp(static_cast<long double>(exponent) *
                                      std::log(static_cast<long double>(base))));
}

double Log10(double x) {
  if (!(x > 0)) throw EInternalError("KD - Internal error in Log10() in module PProc");
  return static_cast<double>(std::log(static_cast<long double>(x)) / std::log(10.0L));
}

double IntPower(double base, int32_t n) {
  long double result = 1;
  for (int32_t i = 0; i < n; ++i) result *= base;
  return static_cast<double>(result);
}

double MulDivF(double a, double b, double c) {
  return static_cast<double>(static_cast<long double>(a) * b / c);
}

double FMin(double a, double b) { return a < b ? a : b; }
double FMax(double a, double b) { return a > b ? a : b; }

double FrictionFactor(double re, double d, double k) {
  if (re < 2200) return 64 / re;
  const bool rough = k >= 1e-9;
  const long double r = static_cast<long double>(k) / (3.7L * d);
  // Rough-pipe form 1 / (3.24 (log10(r^1.11 + 6.9/Re))^2).
  auto roughForm = [&](long double reynolds) {
    const long double l = Log10(static_cast<double>(Power(static_cast<double>(r), 1.11) + 6.9L / reynolds));
    return 1 / (3.24L * l * l);
  };
  if (re > 4000) {
    if (!rough) return 0.3164 / Power(re, 0.25);
    return static_cast<double>(roughForm(re));
  }
  if (!rough) return 5.32e-4 * Power(re, 0.52);
  const long double laminarEnd = 64.0L / 2200;
  const long double f4000 = roughForm(4000);
  return static_cast<double>(laminarEnd + (f4000 - laminarEnd) * (re - 2200) / 1800);
}

void LaskeVesisuutinKostutus1(double p_Pa, double T_K, double RH_pct, double& T_out_K,
                              double& RH_out_pct) {
  int32_t code = 0;
  const double T_wb = T_Marka2(T_K, p_Pa, RH_pct, code);
  const double T_out = T_K - 0.6 * (T_K - T_wb);
  const double x_in = X_from_RH(T_K, RH_pct, p_Pa);
  const double x_sat = X_Sat(T_wb, p_Pa);
  RH_out_pct = RH_from_X(T_out, x_in + 0.6 * (x_sat - x_in), p_Pa);
  T_out_K = T_out;
}

namespace {

// The exact decimal digits of |x| (no leading or trailing zeros) and the
// power of ten of the first digit: |x| = d0.d1d2... * 10^exp10.
struct DecimalDigits {
  std::string digits;
  int exp10 = 0;
};

DecimalDigits ExactDigits(double x) {
  DecimalDigits out;
  if (x == 0) return out;
  // A double's exact decimal expansion has at most 767 significant digits.
  const std::string s = platform::ScientificNumberText(std::fabs(x), 780);
  const size_t e = s.find('e');
  out.digits = s.substr(0, 1) + s.substr(2, e - 2);
  std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), out.exp10);
  while (!out.digits.empty() && out.digits.back() == '0') out.digits.pop_back();
  return out;
}

// Keeps the digits before index `keep` (an index into the digit string, may
// be negative or past the end), rounding the dropped part half away from zero.
void RoundDigitsAt(DecimalDigits& d, int keep) {
  if (keep >= static_cast<int>(d.digits.size())) return;
  if (keep < 0) {
    d.digits.clear();
    return;
  }
  const bool up = d.digits[keep] >= '5';
  d.digits.resize(keep);
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') {
      d.digits[i] = '0';
      --i;
    }
    if (i >= 0) {
      ++d.digits[i];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      ++d.exp10;
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

// Fixed-point text of x with 15 significant digits of precision and the
// given number of decimals; values of more than 15 integer digits come out
// in scientific notation with 15 significant digits.
std::string FixedText(double x, int decimals) {
  if (std::isnan(x)) return "NAN";
  if (std::isinf(x)) return x > 0 ? "INF" : "-INF";
  const char sep = platform::DecimalSeparator();
  DecimalDigits d = ExactDigits(x);
  RoundDigitsAt(d, 15);
  std::string body;
  if (!d.digits.empty() && d.exp10 >= 15) {
    std::string m = d.digits;
    m.resize(15, '0');
    body = m.substr(0, 1) + sep + m.substr(1);
    body += "E+" + std::to_string(d.exp10);
  } else {
    RoundDigitsAt(d, d.exp10 + decimals + 1);
    // digit at power of ten q, 0 when outside the kept digits
    auto digitAt = [&](int q) -> char {
      const int i = d.exp10 - q;
      if (d.digits.empty() || i < 0 || i >= static_cast<int>(d.digits.size())) return '0';
      return d.digits[i];
    };
    const int top = d.digits.empty() ? 0 : std::max(d.exp10, 0);
    for (int q = top; q >= 0; --q) body += digitAt(q);
    if (decimals > 0) {
      body += sep;
      for (int q = -1; q >= -decimals; --q) body += digitAt(q);
    }
  }
  if (x < 0 && !d.digits.empty()) body.insert(body.begin(), '-');
  return body;
}

}  // namespace

std::string FloatToStrDecimals(int32_t maxDecimals, int32_t budget, double x) {
  if (!std::isfinite(x)) return FixedText(x, 0);
  int32_t c = 0;
  if (!(x < 10)) {
    c = 1;
    while (!(static_cast<long double>(x) / std::pow(10.0L, c) < 9.99999999L)) ++c;
  }
  int32_t decimals = budget - 2 - c;
  if (decimals < 0) decimals = 0;
  if (decimals > maxDecimals) decimals = maxDecimals;
  return FixedText(x, decimals);
}

std::string KDFloatToStr1(int32_t digits, double x) {
  if (digits <= 0) throw EInternalError("KD - Internal error in KDFloatToStr1() in module PProc");
  if (!std::isfinite(x)) return FixedText(x, 0);
  int32_t budget;
  if (std::fabs(x) < 1) {
    budget = digits + 2;
  } else {
    budget = x >= IntPower(10, digits - 1) ? digits : digits + 1;
  }
  return FloatToStrDecimals(15, budget, x);
}

// Texts are UTF-8; column widths count characters, not bytes.
size_t CharCount(const std::string& s) {
  size_t n = 0;
  for (unsigned char ch : s) {
    if ((ch & 0xC0) != 0x80) ++n;
  }
  return n;
}

std::string FirstChars(const std::string& s, size_t n) {
  size_t chars = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (chars == n) return s.substr(0, i);
      ++chars;
    }
  }
  return s;
}

std::string PadRight(const std::string& text, int32_t width) {
  if (width <= 0) return std::string();
  std::string s = FirstChars(text, static_cast<size_t>(width));
  return s + std::string(static_cast<size_t>(width) - CharCount(s), ' ');
}

std::string PadLeft(const std::string& text, int32_t width) {
  if (width <= 0) return std::string();
  std::string s = FirstChars(text, static_cast<size_t>(width));
  return std::string(static_cast<size_t>(width) - CharCount(s), ' ') + s;
}

std::string CenterText(const std::string& text, int32_t width) {
  const int32_t len = static_cast<int32_t>(CharCount(text));
  if (len >= width) return PadRight(text, width);
  const int32_t free = width - len;
  return std::string(static_cast<size_t>(free - free / 2), ' ') + text +
         std::string(static_cast<size_t>(free / 2), ' ');
}

namespace {
TYieldProc g_yieldHook;
bool g_yieldSet = false;
}  // namespace

void SetYieldHook(TYieldProc hook) {
  g_yieldHook = std::move(hook);
  g_yieldSet = static_cast<bool>(g_yieldHook);
}

bool YieldHookSet() { return g_yieldSet; }

void DoProcessMessages() {
  if (g_yieldSet) g_yieldHook();
}

void WaitMs(int32_t ms, bool yield) {
  // The elapsed time is counted in 32 bits, so that a wait of 65535 ms or
  // more ends too (a 16-bit count would wrap before reaching it).
  const uint32_t start = platform::TickCount();
  const uint32_t wait = ms > 0 ? static_cast<uint32_t>(ms) : 0;
  for (;;) {
    if (yield) DoProcessMessages();
    if (platform::TickCount() - start >= wait) return;
    platform::SleepMs(1);
  }
}
