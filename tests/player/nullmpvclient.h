#pragma once
// The real libmpv with neither picture nor sound nor hardware decoding, for tests of behaviour
// on machines without a GPU or an audio device.

#include "player/mpvclient.h"

#include <QByteArray>

class NullMpvClient : public MpvClient {
public:
    // With `keepVideoOutput` the render API can still draw (Xvfb tests of pictures).
    explicit NullMpvClient(bool keepVideoOutput = false) : m_keepVideoOutput(keepVideoOutput) {}

    int initialize() override
    {
        MpvClient::setOptionString("ao", "null");
        MpvClient::setOptionString("hwdec", "no");
        if (m_keepVideoOutput)
            // Xvfb draws with Mesa's software renderer, which mpv's own window output refuses.
            MpvClient::setOptionString("gpu-sw", "yes");
        else
            MpvClient::setOptionString("vo", "null");
        return MpvClient::initialize();
    }

    int setOptionString(const char* name, const char* value) override
    {
        const QByteArray key(name);
        if (key == "hwdec" || key == "ao" || (key == "vo" && !m_keepVideoOutput))
            return 0;
        return MpvClient::setOptionString(name, value);
    }

    static void install(bool keepVideoOutput = false)
    {
        MpvApi::setFactory([keepVideoOutput] {
            return std::make_unique<NullMpvClient>(keepVideoOutput);
        });
    }

private:
    bool m_keepVideoOutput;
};
