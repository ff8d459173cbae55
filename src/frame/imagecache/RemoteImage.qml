import QtQuick

// An image from the image server with its fallbacks: `sources` are tried in order, an empty one
// is skipped and a load that ends without an image moves on to the next (a job's logo, then the
// job-type logo; a banner, then "banner_bg"). When all fail nothing is drawn, so what lies below
// (a grey background) stays.
//   RemoteImage { sources: [row.logoUrl, row.fallbackLogoUrl] }
Image {
    id: image

    property var sources: []
    property int attempt: 0
    // The source in use, or "" when every one failed.
    readonly property string currentSource: firstUsable(attempt)

    function firstUsable(from) {
        for (let i = from; i < sources.length; ++i) {
            if (sources[i] && String(sources[i]).length > 0)
                return String(sources[i])
        }
        return ""
    }
    function indexOfUsable(from) {
        for (let i = from; i < sources.length; ++i) {
            if (sources[i] && String(sources[i]).length > 0)
                return i
        }
        return sources.length
    }

    asynchronous: true
    cache: true
    fillMode: Image.PreserveAspectCrop
    source: currentSource
    onSourcesChanged: attempt = 0
    onStatusChanged: {
        if (status === Image.Error)
            attempt = indexOfUsable(attempt) + 1
    }
}
