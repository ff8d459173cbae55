#pragma once
// ZRWebClient: the marketplace API client. The request core, one operation per endpoint and the
// combined requests live in one namespace, split over three headers.
#include "ZRWebClientCore.h"
#include "ZRWebClientEndpoints.h"
#include "ZRWebClientCombined.h"
