#include "formats/zvuparser.h"

#include "core/common_files.h"
#include "core/constants.h"

#include <QDebug>
#include <QFile>
#include <QXmlStreamReader>

namespace {

// The document element of the file; an element without name when it is not XML.
ZvuXmlElement readRoot(const QString& path, bool* hasDeclaration = nullptr)
{
    ZvuXmlElement root;
    ZvuXmlElement::fromText(Common::readTextFile(path), root, hasDeclaration);
    return root;
}

} // namespace

QString ZvuParser::readStage(const QString& path)
{
    // The body's start tag holds the stage: the lines after it are not even read from the file.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QXmlStreamReader reader(&file);
    reader.setNamespaceProcessing(false);
    if (!reader.readNextStartElement())
        return QString();
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("body"))
            return reader.attributes().value(QLatin1String("stage")).toString();
        reader.skipCurrentElement();
    }
    return QString();
}

QString ZvuParser::readVideoPath(const QString& path)
{
    return readRoot(path)
        .child(QStringLiteral("head"))
        .child(QStringLiteral("meta"))
        .child(QStringLiteral("video"))
        .childText(QStringLiteral("path"));
}

void ZvuParser::writeStage(const QString& path, const QString& stage)
{
    ZvuXmlElement root;
    bool hasDeclaration = false;
    if (!ZvuXmlElement::fromText(Common::readTextFile(path), root, &hasDeclaration)) {
        qWarning() << "Project stage not changed, the file cannot be read:" << path;
        return;
    }
    if (ZvuXmlElement* body = root.firstChildElement(QStringLiteral("body")))
        body->setAttribute(QStringLiteral("stage"), stage);
    // The text is stored as UTF-8 whatever the old declaration named, so a kept declaration
    // names UTF-8.
    const QString text = (hasDeclaration ? kDeclaration : QString()) + root.toString(kIndent);
    if (!Common::writeFile(path, kUtf8Bom + text.toUtf8()))
        qWarning() << "Project stage not changed, the file cannot be written:" << path;
}

QString ZvuParser::elementToText(const ZvuXmlElement& element)
{
    return element.toString(0);
}
