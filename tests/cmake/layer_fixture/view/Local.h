#pragma once
#include "../models/Good.h"
