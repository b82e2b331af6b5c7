// A model that reaches up.
#include "platform/Base.h"
#include "utils/random/Pick.h"
#include "view/Top.h"
#include <string>
