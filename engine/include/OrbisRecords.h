#pragma once
#include "OrbisApi.h"
