#include "winfs.h"
