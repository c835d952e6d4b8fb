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
        return isKept(name) ? 0 : MpvClient::setOptionString(name, value);
    }

    // The player sets options of the running core through their "options/" properties.
    int setPropertyAsync(uint64_t reply, const char* name, mpv_format format, void* data) override
    {
        const QByteArray property(name);
        if (property.startsWith("options/") && isKept(property.mid(8)))
            return 0;
        return MpvClient::setPropertyAsync(reply, name, format, data);
    }

    static void install(bool keepVideoOutput = false)
    {
        MpvApi::setFactory([keepVideoOutput] {
            return std::make_unique<NullMpvClient>(keepVideoOutput);
        });
    }

private:
    bool isKept(const QByteArray& option) const
    {
        return option == "hwdec" || option == "ao" || (option == "vo" && !m_keepVideoOutput);
    }

    bool m_keepVideoOutput;
};
