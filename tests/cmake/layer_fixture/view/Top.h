#pragma once
#include "../project/Shell.h"
#include "Local.h"
