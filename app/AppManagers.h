// The one place that lists every manager the application creates, in order.
#pragma once

#include "framework/app/AppComposition.h"

// The composition of the whole application: behaviours and both manager batches.
AppComposition MakeAppComposition();
