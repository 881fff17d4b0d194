#include "app/Catalog.h"
