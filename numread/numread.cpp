#include "numread.h"
