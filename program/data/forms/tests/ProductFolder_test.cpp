// The product database folder for the window tests (the product readers'
// header and the text layer's cannot share one unit).
#include <string>

#include "POrbisDB.h"

void UseProductFolder(const std::string& folder) { SetProductDBFolder(folder); }
