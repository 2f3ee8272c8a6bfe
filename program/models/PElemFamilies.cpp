// The table of element classes: every family unit registers its creators
// the first time an element is created.
#include <mutex>

#include "PElem.h"
#include "PElemU1.h"
#include "PElemU2.h"
#include "PElemY1.h"
#include "PElemY2.h"
#include "PElemY3.h"
#include "PElemY4.h"
#include "PElemY5.h"

void RegisterElementFamilies() {
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterU1Family();
    RegisterU2Family();
    RegisterY1Family();
    RegisterY2Family();
    RegisterY3Family();
    RegisterY4Family();
    RegisterY5Family();
  });
}
