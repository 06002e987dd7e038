#include "effects/MediaWarmup.h"

#include "animation/SoundServer.h"
#include "core/Logger.h"

#include <QElapsedTimer>
#include <QLibrary>
#include <QThreadPool>

namespace Desktop {

namespace {
// GStreamer's C entry points, resolved at run time: the program links only Qt Multimedia.
using GstInit = void (*)(int*, char***);
using GstElementFactoryMake = void* (*)(const char*, const char*);
using GstObjectUnref = void (*)(void*);

// What a QMediaPlayer on GStreamer plays through: the pipeline, its audio sink and the decoders
// of the sounds the program plays.
const char* const PlaybackElements[] = {"playbin", "uridecodebin", "decodebin", "wavparse", "audioconvert",
                                        "audioresample", "autoaudiosink", "pulsesink", "alsasink"};

bool s_started = false;

void warmUp()
{
    QElapsedTimer clock;
    clock.start();
    // Qt's GStreamer back end and the libraries it needs; its own plugin then loads in no time.
    QLibrary tools(QStringLiteral("Qt5MultimediaGstTools"), 5);
    QLibrary gstreamer(QStringLiteral("gstreamer-1.0"), 0);
    const bool toolsLoaded = tools.load();
    const auto init = reinterpret_cast<GstInit>(gstreamer.resolve("gst_init"));
    const auto make = reinterpret_cast<GstElementFactoryMake>(gstreamer.resolve("gst_element_factory_make"));
    const auto unref = reinterpret_cast<GstObjectUnref>(gstreamer.resolve("gst_object_unref"));
    if (init && make && unref) {
        // Safe on any thread; the back end's own call later finds GStreamer initialised.
        init(nullptr, nullptr);
        for (const char* name : PlaybackElements) {
            if (void* element = make(name, nullptr))
                unref(element);
        }
    }
    logInfo(LogCategory::Ambience, QStringLiteral("media playback warmed up in %1 ms (gstreamer=%2 tools=%3)")
                                       .arg(clock.elapsed())
                                       .arg(init ? 1 : 0)
                                       .arg(toolsLoaded ? 1 : 0));
}
} // namespace

void warmUpMediaPlayback()
{
    // Without a sound server no player comes that the set-up would ready.
    if (s_started || !SoundServer::allowsPlayers())
        return;
    s_started = true;
    // The global pool is waited for when the application object goes, so no warm-up outlives it.
    QThreadPool::globalInstance()->start(warmUp);
}

} // namespace Desktop
