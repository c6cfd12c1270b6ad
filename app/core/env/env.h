#pragma once

#include "data/common/api_base_url.h"

#include <QString>

namespace zara {

// Fixed values the rest of the program reads: the REST API version segment, and the STUN server,
// application id and product web page, settings of the build.
struct Env
{
    static constexpr const char *apiVersion = ApiBaseUrl::apiVersion;
    // Host and port of the STUN service ("host:19302"), without a scheme.
    static QString stunServer();
    // The reverse-domain application id.
    static QString appBundleId();
    // The product's web page shown beside the calling tab.
    static QString webPageUrl();
};

} // namespace zara
