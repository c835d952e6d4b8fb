/*
 * Collects the motion of each tracked frame and renders the collection as three text files.
 * Motions carry no frame number here: it follows from their order, so add must be called once per
 * frame, in sequence, from the first frame on. The write methods leave the collection as it is,
 * build the whole text in memory and then hand it to one shared writer that reports failure as
 * false.
 */
#include "trackingfiles.h"

#include <cstdio>
#include <fstream>

namespace {

// Top left, top right, bottom left, bottom right: the section order of the corner-pin text.
const int kCornerSectionOrder[4] = {0, 1, 3, 2};

// `pattern` must hold exactly one conversion for a double. snprintf limits the text to the buffer.
std::string format(const char* pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

std::string number(double value)
{
    return format("%.4f", value);
}

// Binary mode keeps each "\n" a single byte on every platform. Closing before the test flushes the
// buffer, so a write that fails late, as on a full disk, still gives false; so does a file that
// did not open.
bool writeWhole(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    return bool(file);
}

} // namespace

TrackingFiles::TrackingFiles(double framesPerSecond, const cv::Size& frameSize, double pixelAspect,
                             int firstFrame)
    : m_framesPerSecond(framesPerSecond), m_frameSize(frameSize), m_pixelAspect(pixelAspect),
      m_firstFrame(firstFrame)
{
}

void TrackingFiles::add(const FrameMotion& motion)
{
    m_motions.push_back(motion);
}

// With a first frame of 10, the third motion added (index 2) is frame 12.
int TrackingFiles::frameNumber(size_t index) const
{
    return m_firstFrame + int(index);
}

// Eight lines, the second and the last of them blank. writeCornerPin counts on that number, so a
// line added here shifts its sections.
std::string TrackingFiles::header() const
{
    const std::string aspect = format("%.6f", m_pixelAspect);
    return "Zorvue Keyframe Data\n\n"
           "\tUnits Per Second\t" + format("%.6f", m_framesPerSecond) + "\n"
           "\tSource Width\t" + std::to_string(m_frameSize.width) + "\n"
           "\tSource Height\t" + std::to_string(m_frameSize.height) + "\n"
           "\tSource Pixel Aspect Ratio\t" + aspect + "\n"
           "\tComp Pixel Aspect Ratio\t" + aspect + "\n\n";
}

bool TrackingFiles::writeKeyframes(const std::string& path) const
{
    // A data line starts with its frame number; the column lines start with a tab.
    std::string text = header() + "Position\n\tFrame\tX pixels\tY pixels\tZ pixels\n";
    for (size_t i = 0; i < m_motions.size(); ++i) {
        text += std::to_string(frameNumber(i)) + "\t" + number(m_motions[i].example.x) + "\t"
                + number(m_motions[i].example.y) + "\t0\n";
    }
    text += "\nRotation\n\tFrame\tDegrees\n";
    for (size_t i = 0; i < m_motions.size(); ++i)
        text += std::to_string(frameNumber(i)) + "\t" + number(m_motions[i].rotation) + "\n";
    text += "\nScale\n\tFrame\tX percent\tY percent\tZ percent\n";
    for (size_t i = 0; i < m_motions.size(); ++i) {
        // Scale is a factor and the file wants percent: 1.05 becomes 105.0000, the same for X and
        // Y.
        const std::string percent = number(100 * m_motions[i].scale);
        text += std::to_string(frameNumber(i)) + "\t" + percent + "\t" + percent + "\t100\n";
    }
    text += "\nEnd of Keyframe Data\n";
    // The partial file lies in the same directory, so the rename does not have to cross file
    // systems. If writing or renaming fails, it is removed again.
    const std::string partial = path + ".part";
    if (!writeWhole(partial, text) || std::rename(partial.c_str(), path.c_str()) != 0) {
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

bool TrackingFiles::writeCornerPin(const std::string& path) const
{
    // The reader finds the first section header on the tenth line and takes (lines - 26) / 4
    // frames per corner: nine lines of preamble, per section a header, a column line, the data
    // and two blank lines, then the end line.
    std::string text = header() + "\n";
    // The sections are numbered from 0002 to 0005. Section 2, for example, is titled 0004 and
    // holds corner 3, the bottom left, because the file lists corners row by row while the motion
    // stores them clockwise.
    for (int section = 0; section < 4; ++section) {
        const int corner = kCornerSectionOrder[section];
        text += "Effects\tCC Power Pin #1\tCC Power Pin-000" + std::to_string(section + 2)
                + "\n\tFrame\tX pixels\tY pixels\n";
        for (size_t i = 0; i < m_motions.size(); ++i) {
            text += "\t" + std::to_string(frameNumber(i)) + "\t"
                    + number(m_motions[i].corners[corner].x) + "\t"
                    + number(m_motions[i].corners[corner].y) + "\n";
        }
        // The line break ending the last data line is already there, so these two make the two
        // blank lines. In all 9 + 4 * (4 + frames) + 1 lines result: 100 frames give 426, and (426
        // - 26) / 4 is 100 again.
        text += "\n\n";
    }
    return writeWhole(path, text + "End of Keyframe Data\n");
}

// One line per frame, number and count with a tab between, and no header. Without motions the file
// is empty.
bool TrackingFiles::writeFeatureCounts(const std::string& path) const
{
    std::string text;
    for (size_t i = 0; i < m_motions.size(); ++i)
        text += std::to_string(frameNumber(i)) + "\t" + std::to_string(m_motions[i].features) + "\n";
    return writeWhole(path, text);
}
