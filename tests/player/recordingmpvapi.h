/*
 * Appends the calls it writes down to one list, in order, and queues events that waitEvent hands
 * out one by one. An event carries only a pointer to its payload, so payloads go into deques that
 * grow at the back and are never trimmed: push_back on a deque moves no existing element, and the
 * pointers hold until the object dies. The push methods script what the core reports by itself,
 * while the async requests queue their own replies, so a test sets the tables before the player
 * asks and then lets it pump.
 */
#pragma once
// An MpvApi that answers from tables and writes down every call, for tests of the exact words,
// numbers and option values the player sends. Each request gets its reply event the way libmpv
// sends one, delivered by the next pump.

#include "player/mpvapi.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdlib>
#include <cstring>
#include <deque>

class RecordingMpvApi : public MpvApi {
public:
    // Nodes are the one payload with memory of their own, allocated by toNode; the other deques
    // clean up after themselves.
    ~RecordingMpvApi() override
    {
        for (mpv_node& node : nodes)
            freeNode(node);
    }

    // Each call as words: {"async", ...}, {"prop-async", name, value}, {"get", name},
    // {"option", name, value} (also an option set through the running core's "options/"
    // property), {"observe", name}, {"log", level}, {"render", waits}; an option set the blocking way once the
    // core runs is {"waiting-option", name, value}.
    QList<QStringList> calls;
    // Answers of reads by name: double, qint64, bool, QString, QVariantList or QVariantMap.
    QMap<QString, QVariant> properties;
    // Errors in the replies to commands, by their first word, to option sets and to property
    // sets; 0 when absent.
    QMap<QString, int> commandResults;
    // An error here is returned directly by the blocking option calls, but travels in the reply
    // event when the option is set through its "options/" property.
    QMap<QString, int> optionResults;
    QMap<QString, int> propertyResults;
    // Returned as it stands by hasHandle. Nothing in this class changes it, so a test that wants a
    // missing handle sets it to false.
    bool handle = true;
    bool initialized = false;
    bool renderContext = false;
    bool terminated = false;
    // Kept even while wakesUp is false, when queue leaves it uncalled.
    void (*wakeupCallback)(void*) = nullptr;
    void* wakeupData = nullptr;
    // Each queued event wakes the player up as libmpv does, so the event loop delivers it
    // without a pump.
    bool wakesUp = false;

    // Queues a property change that the next pump delivers.
    void pushProperty(const char* name, double value)
    {
        // The event points at the stored double, not at the argument, which is gone once this
        // returns. The name is not copied, so it has to outlive the delivery, as a string literal
        // does.
        doubles.push_back(value);
        pushEvent(name, MPV_FORMAT_DOUBLE, &doubles.back());
    }
    void pushPropertyFlag(const char* name, bool value)
    {
        // libmpv passes a flag as an int, so the bool is widened before its address is taken.
        ints.push_back(value ? 1 : 0);
        pushEvent(name, MPV_FORMAT_FLAG, &ints.back());
    }
    void pushPropertyInt(const char* name, int64_t value)
    {
        int64s.push_back(value);
        pushEvent(name, MPV_FORMAT_INT64, &int64s.back());
    }
    // A property observed in the node format: strings, lists and maps.
    void pushPropertyNode(const char* name, const QVariant& value)
    {
        // toNode allocates the strings and lists inside the node; keeping it in nodes both holds
        // it for the event and lets the destructor free it.
        nodes.push_back(toNode(value));
        pushEvent(name, MPV_FORMAT_NODE, &nodes.back());
    }
    // Without data, this is how a property that has no value at the moment is reported.
    void pushPropertyNone(const char* name) { pushEvent(name, MPV_FORMAT_NONE, nullptr); }
    void pushEndFile(mpv_end_file_reason reason)
    {
        // Value-initialized first, so apart from the reason all fields of the end event are zero,
        // its error included.
        endFiles.push_back({});
        endFiles.back().reason = reason;
        mpv_event event{};
        event.event_id = MPV_EVENT_END_FILE;
        event.data = &endFiles.back();
        queue(event);
    }
    void pushSimple(mpv_event_id id)
    {
        mpv_event event{};
        event.event_id = id;
        queue(event);
    }
    // libmpv has opened a file of `seconds` with a picture: the next pump starts it once the
    // player has its length, and the seek to its start that the start brings has shown its frame.
    void pushFileLoaded(double seconds)
    {
        // Set before the events are queued, so that a read of the length made while they are
        // handled finds it.
        properties["duration"] = seconds;
        pushPropertyNode("video-codec", QStringLiteral("h264"));
        pushSimple(MPV_EVENT_FILE_LOADED);
        // The restart is not queued here: it follows the reply to the next read of "duration", and
        // until such a read comes the flag stays set.
        restartAfterLength = true;
    }

    // The calls whose first word is `kind`, without that word.
    QList<QStringList> callsOf(const QString& kind) const
    {
        QList<QStringList> found;
        for (const QStringList& call : calls) {
            if (call.first() == kind)
                found << call.mid(1);
        }
        return found;
    }

    bool hasHandle() const override { return handle; }
    int initialize() override
    {
        // From here on the blocking option calls are recorded as "waiting-option" instead of
        // "option", which is how a test notices one made on a running core.
        initialized = true;
        return 0;
    }
    int setOptionString(const char* name, const char* value) override
    {
        calls << QStringList{optionKind(), name, QString::fromUtf8(value)};
        return optionResults.value(name, 0);
    }
    int setOption(const char* name, mpv_format format, void* data) override
    {
        calls << QStringList{optionKind(), name, valueText(format, data)};
        return optionResults.value(name, 0);
    }
    int observeProperty(uint64_t, const char* name, mpv_format) override
    {
        // No first value is queued for an observed property, so the player hears of it only when a
        // test pushes one. The reply number and format are not recorded.
        calls << QStringList{"observe", name};
        return 0;
    }
    int requestLogMessages(const char* level) override
    {
        calls << QStringList{"log", level};
        return 0;
    }
    void setWakeupCallback(void (*callback)(void*), void* data) override
    {
        wakeupCallback = callback;
        wakeupData = data;
    }
    mpv_event* waitEvent(double) override
    {
        // A zeroed event is MPV_EVENT_NONE, which tells the caller's loop that the queue is empty.
        // The timeout is ignored and nothing blocks. The returned pointer refers to the same
        // member each time, so the next call overwrites the event.
        current = mpv_event{};
        if (!events.empty()) {
            current = events.front();
            events.pop_front();
        }
        return &current;
    }
    int commandAsync(uint64_t reply, const char** args) override
    {
        const QStringList words = wordsOf(args);
        calls << (QStringList{"async"} + words);
        // The result is looked up by the command's name alone: an error set for "seek" hits each
        // seek whatever its arguments. The call itself reports success, and the error arrives with
        // the reply.
        pushReply(MPV_EVENT_COMMAND_REPLY, reply, commandResults.value(words.value(0), 0));
        return 0;
    }
    int setPropertyAsync(uint64_t reply, const char* name, mpv_format format, void* data) override
    {
        const QString property = QString::fromUtf8(name);
        // Removes the eight characters of "options/", so "options/hwdec" is recorded as an option
        // "hwdec", while "pause" leaves this empty and is recorded as a property.
        const QString option = property.startsWith("options/") ? property.mid(8) : QString();
        calls << QStringList{option.isEmpty() ? "prop-async" : "option",
                             option.isEmpty() ? property : option, valueText(format, data)};
        pushReply(MPV_EVENT_SET_PROPERTY_REPLY, reply,
                  option.isEmpty() ? propertyResults.value(property, 0)
                                   : optionResults.value(option, 0));
        return 0;
    }
    int getPropertyAsync(uint64_t reply, const char* name, mpv_format) override
    {
        calls << QStringList{"get", name};
        // The reply is delivered after this call has returned, when the caller's string may be
        // gone, so the event property points at a copy kept here.
        names.push_back(name);
        name = names.back().constData();
        mpv_event event{};
        event.event_id = MPV_EVENT_GET_PROPERTY_REPLY;
        event.reply_userdata = reply;
        // The value is taken now, not at delivery: changing the table after the request does not
        // change its answer. The requested format is ignored, and a value goes out as a node.
        if (properties.contains(name)) {
            nodes.push_back(toNode(properties.value(name)));
            properties_.push_back({name, MPV_FORMAT_NODE, &nodes.back()});
        } else {
            // A name absent from the table fails through the event's error, with no data, while
            // the call still returns 0.
            event.error = MPV_ERROR_PROPERTY_UNAVAILABLE;
            properties_.push_back({name, MPV_FORMAT_NONE, nullptr});
        }
        event.data = &properties_.back();
        queue(event);
        // Queued after the reply, so the player has the length before it sees playback restart.
        // Clearing the flag first makes this happen once for each pushFileLoaded.
        if (restartAfterLength && qstrcmp(name, "duration") == 0) {
            restartAfterLength = false;
            pushSimple(MPV_EVENT_PLAYBACK_RESTART);
        }
        return 0;
    }

    bool hasRenderContext() const override { return renderContext; }
    int createRenderContext(mpv_render_param*) override
    {
        renderContext = true;
        return 0;
    }
    void setRenderUpdateCallback(void (*)(void*), void*) override {}
    // Written down as {"render", whether it waits for the frame's time}.
    int render(mpv_render_param* params) override
    {
        // Stays "default" when the caller does not pass the parameter, so a test can tell an
        // explicit 0 or 1 from none at all.
        QString waits = QStringLiteral("default");
        for (; params->type != MPV_RENDER_PARAM_INVALID; ++params) {
            if (params->type == MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME)
                waits = QString::number(*static_cast<int*>(params->data));
        }
        calls << QStringList{QStringLiteral("render"), waits};
        return 0;
    }
    void freeRenderContext() override { renderContext = false; }
    void terminateDestroy() override { terminated = true; }

private:
    void queue(const mpv_event& event)
    {
        // The event has to be in the queue before the callback runs, since the player may pump as
        // a result.
        events.push_back(event);
        if (wakesUp && wakeupCallback)
            wakeupCallback(wakeupData);
    }
    static QStringList wordsOf(const char** args)
    {
        // The argument array ends with a null pointer, as libmpv expects; without it the loop
        // would run past the end.
        QStringList words;
        for (; *args; ++args)
            words << QString::fromUtf8(*args);
        return words;
    }

    static QString valueText(mpv_format format, void* data)
    {
        switch (format) {
        case MPV_FORMAT_DOUBLE:
            // Ten significant digits hide binary rounding, so 0.1 + 0.2 is written as "0.3", and
            // whole numbers lose their fraction: 100.0 becomes "100".
            return QString::number(*static_cast<double*>(data), 'g', 10);
        case MPV_FORMAT_INT64:
            return QString::number(*static_cast<int64_t*>(data));
        case MPV_FORMAT_FLAG:
            return QString::number(*static_cast<int*>(data));
        case MPV_FORMAT_STRING:
            return QString::fromUtf8(*static_cast<char**>(data));
        default:
            return QStringLiteral("?");
        }
    }

    // Builds the node tree recursively, and the caller has to release it with freeNode. A type
    // without a case of its own goes out as its string form, so an invalid QVariant becomes an
    // empty string, not a node without a value.
    static mpv_node toNode(const QVariant& value)
    {
        mpv_node node{};
        switch (static_cast<QMetaType::Type>(value.type())) {
        case QMetaType::QVariantList: {
            const QVariantList list = value.toList();
            node.format = MPV_FORMAT_NODE_ARRAY;
            node.u.list = makeList(list.size(), false);
            for (int i = 0; i < list.size(); ++i)
                node.u.list->values[i] = toNode(list[i]);
            break;
        }
        case QMetaType::QVariantMap: {
            const QVariantMap map = value.toMap();
            node.format = MPV_FORMAT_NODE_MAP;
            node.u.list = makeList(map.size(), true);
            int i = 0;
            // QMap iterates in key order, so the node's entries are sorted by key and not in the
            // order they were inserted.
            for (auto it = map.begin(); it != map.end(); ++it, ++i) {
                node.u.list->keys[i] = strdup(it.key().toUtf8().constData());
                node.u.list->values[i] = toNode(it.value());
            }
            break;
        }
        case QMetaType::Bool:
            node.format = MPV_FORMAT_FLAG;
            node.u.flag = value.toBool();
            break;
        case QMetaType::Double:
            node.format = MPV_FORMAT_DOUBLE;
            node.u.double_ = value.toDouble();
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
            node.format = MPV_FORMAT_INT64;
            node.u.int64 = value.toLongLong();
            break;
        default:
            node.format = MPV_FORMAT_STRING;
            node.u.string = strdup(value.toString().toUtf8().constData());
            break;
        }
        return node;
    }

    static mpv_node_list* makeList(int count, bool withKeys)
    {
        auto* list = new mpv_node_list{};
        list->num = count;
        // An empty list still gets one zeroed slot, but num stays 0, so neither readers nor
        // freeNode look at it. The null keys of an array are what freeNode tests to tell it from a
        // map.
        list->values = new mpv_node[count > 0 ? count : 1]{};
        list->keys = withKeys ? new char*[count > 0 ? count : 1]{} : nullptr;
        return list;
    }

    static void freeNode(mpv_node& node)
    {
        if (node.format == MPV_FORMAT_STRING) {
            // Strings come from strdup and go back through free, while the lists and their arrays
            // come from new and go back through delete; the two must not be mixed.
            std::free(node.u.string);
        } else if (node.format == MPV_FORMAT_NODE_ARRAY || node.format == MPV_FORMAT_NODE_MAP) {
            for (int i = 0; i < node.u.list->num; ++i) {
                freeNode(node.u.list->values[i]);
                if (node.u.list->keys)
                    std::free(node.u.list->keys[i]);
            }
            delete[] node.u.list->values;
            delete[] node.u.list->keys;
            delete node.u.list;
        }
        // Resetting the node to no format makes a second call on it harmless.
        node = mpv_node{};
    }

    QString optionKind() const { return initialized ? "waiting-option" : "option"; }

    void pushReply(mpv_event_id id, uint64_t reply, int error)
    {
        mpv_event event{};
        event.event_id = id;
        event.reply_userdata = reply;
        event.error = error;
        queue(event);
    }

    void pushEvent(const char* name, mpv_format format, void* data)
    {
        // The property record itself is stored too, because the event refers to it by pointer just
        // as the record refers to its value.
        properties_.push_back({name, format, data});
        mpv_event event{};
        event.event_id = MPV_EVENT_PROPERTY_CHANGE;
        event.data = &properties_.back();
        queue(event);
    }

    std::deque<mpv_event> events;
    std::deque<mpv_event_property> properties_;
    std::deque<mpv_event_end_file> endFiles;
    std::deque<double> doubles;
    std::deque<int> ints;
    std::deque<int64_t> int64s;
    std::deque<mpv_node> nodes;
    std::deque<QByteArray> names;
    mpv_event current{};
    bool restartAfterLength = false;
};
