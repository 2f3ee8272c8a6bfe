#pragma once
// Symbols of the shared platform library seen by the engine, the text library
// and the program.
#define KDPLATFORM_API __attribute__((visibility("default")))
