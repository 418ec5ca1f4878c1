// chainvectors: eigenvectors for an index range.
#include "harness.h"
