// ovrgen: converts the curriculum text "vx4417-strawman.txt" of the working directory into the
// table "OvrGen.csv" beside it. Command-line arguments are ignored.
#include "driver.h"

int main() { return ovrgen::EjecutarConversion(); }
