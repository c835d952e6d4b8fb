#pragma once
// Bytes of one named encoding re-encoded in another; "ISO-6937-2" is code table 00 of
// broadcast subtitle files.

#include <QString>

#include <string>

class CodecConverter {
public:
    CodecConverter(const char* fromCodec, const char* toCodec);

    // Empty when an encoding name is unknown.
    std::string convert(const std::string& input) const;
    // Writes at most `capacity` bytes, without a terminating zero; returns the count written.
    int convert(const char* input, int length, char* output, int capacity) const;

private:
    QString m_fromCodec;
    QString m_toCodec;
};
