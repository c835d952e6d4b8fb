/*
 * Pins down the behaviour of a subtitle line and the types around it: default values, what
 * equality looks at, how ruby data is copied, the QDataStream form, and registration with Qt's
 * type system. Equality and streaming cover different members: ASS fields, tags and the character
 * are streamed but ignored by the comparison. The stream tests therefore compare members one by
 * one instead of relying on ==. Sample lines come from shared helpers, and the equality tests take
 * their edits as functions from the data rows.
 */
#include "document/subctx.h"

#include <QDataStream>
#include <QtTest>

#include <functional>

using SubCtx::SubtitleDialog;

namespace {

using DialogEdit = std::function<void(SubtitleDialog&)>;
using CharacterEdit = std::function<void(SubCtx::VoiceCharacter&)>;

// Gives qMetaTypeId a plain function pointer per type, so a table can hold it without calling it.
// The call itself would register the type.
template <typename T>
int typeId()
{
    return qMetaTypeId<T>();
}

// The id stored in the item is separate from the map key it is later filed under.
SubExtRubyItem rubyItem(int id, const QString& text)
{
    SubExtRubyItem item;
    item.id = id;
    item.text = text;
    item.attributes.insert(QStringLiteral("ruby_fs"), 12);
    return item;
}

// Fills the streamed members with values unlike the defaults, so a member that was skipped while
// reading can't pass by chance.
SubtitleDialog sampleDialog()
{
    SubtitleDialog dialog;
    dialog.start = 1500;
    dialog.end = 3250;
    dialog.ext.translation = QStringLiteral("第一行\n第二行");
    // A lone surrogate must pass through as it is.
    dialog.ext.original = QStringLiteral("first") + QChar(0xD800) + QStringLiteral("\nsecond");
    // Overwrites the default "Default" style; the margin fields keep the values a new line starts
    // with.
    dialog.assFields.insert(QStringLiteral("Style"), QStringLiteral("Top"));
    dialog.assFields.insert(QStringLiteral("Effect"), QStringLiteral("Banner;5"));
    dialog.assFields.insert(QStringLiteral("Layer"), 3);
    dialog.tags = {{QString(), QStringLiteral("lyrics")},
                   {QStringLiteral("low fault"), QStringLiteral("formal error")}};
    dialog.character = QStringLiteral("Narrator");
    return dialog;
}

} // namespace

// These must stand at global scope, outside the unnamed namespace, and before the first addColumn
// or QFETCH that uses the types.
Q_DECLARE_METATYPE(DialogEdit)
Q_DECLARE_METATYPE(CharacterEdit)

class TestSubCtx : public QObject
{
    Q_OBJECT

private slots:
    void defaultLine();
    void defaultDocument();
    void lineEquality_data();
    void lineEquality();
    void voiceCharacterEquality_data();
    void voiceCharacterEquality();
    void rubyAttributeCopies();
    void streamRoundTrip();
    void streamFillsOnlyItsMembers();
    void clipboardForm();
    void cutOffStreamLeavesLine();
    void metaTypesRegistered();
};

void TestSubCtx::defaultLine()
{
    const SubtitleDialog dialog;
    const QVariantMap fields = {{"Layer", 0}, {"Style", "Default"},
                                {"MarginL", 0}, {"MarginR", 0}, {"MarginV", 0}};
    // Compares the whole map, so an additional default field fails as well as a missing one.
    QCOMPARE(dialog.assFields, fields);
    // Null and empty strings compare equal in Qt, so both properties are checked: the texts start
    // empty but not null.
    QVERIFY(!dialog.ext.translation.isNull());
    QVERIFY(dialog.ext.translation.isEmpty());
    QVERIFY(!dialog.ext.original.isNull());
    QVERIFY(dialog.ext.original.isEmpty());
    QCOMPARE(dialog.torder, 1);
    QCOMPARE(dialog.forceAlign.lang, -1);
    // Creating a line does not give it a key.
    QVERIFY(dialog.key.isNull());
    QVERIFY(dialog.ext.ruby.items().isEmpty());
    // The four dubbing blocks must start out alike; pointers avoid copying them.
    for (const SubCtx::DubData* dub :
         {&dialog.dubTrans, &dialog.dubOrigin, &dialog.cloneTrans, &dialog.cloneOrigin}) {
        QCOMPARE(dub->lang, -1);
        QCOMPARE(dub->speed, 1.0);
        QCOMPARE(dub->volume, 1.0);
        QCOMPARE(dub->pitch, 1.0);
        QCOMPARE(dub->videoScale, 1.0);
        QCOMPARE(dub->similarity, 0.5);
        QCOMPARE(dub->stability, 0.5);
        QCOMPARE(dub->oldFrom, -1);
        QCOMPARE(dub->oldTo, -1);
        QCOMPARE(dub->status, 0);
    }
}

void TestSubCtx::defaultDocument()
{
    const SubCtx::SubtitleData document;
    QCOMPARE(document.version, QStringLiteral("2"));
    QCOMPARE(document.format, 0);
    QCOMPARE(document.subType, 0);
    QCOMPARE(document.languages.originalLanguage, -1);
    QCOMPARE(document.languages.translationLanguage, -1);
    QVERIFY(document.languages.translationLineFirst);
    QVERIFY(!document.languages.splitByPosition);
    QCOMPARE(document.task.type, 1);
    // The password starts empty but not null, while the title further down starts null.
    QVERIFY(!document.lock.pwd.isNull());
    QVERIFY(document.lock.pwd.isEmpty());
    QVERIFY(!document.lock.lockTime);
    QVERIFY(!document.lock.lockContent);
    QVERIFY(document.styles.isEmpty());
    QVERIFY(document.scriptInfo.isEmpty());
    QVERIFY(document.tags.isEmpty());
    // An invalid colour marks that no current tag colour has been set.
    QVERIFY(!document.currentTag.color.isValid());
    QVERIFY(document.primaryPart.dialogs.isEmpty());
    QVERIFY(document.title.isNull());

    const SubCtx::SubPunctProcessInfo& punct = document.replaceSpace;
    QVERIFY(!punct.enable);
    for (const SubCtx::SubPunctProcessRule* rule : {&punct.trans, &punct.orig}) {
        QVERIFY(!rule->tailCheck);
        QVERIFY(!rule->middleCheck);
        // The character sets are filled in although both rules are off, so switching a rule on is
        // enough to make it work.
        QCOMPARE(rule->tailReplaceChars, QStringLiteral("。？！.?!"));
        QCOMPARE(rule->middleReplaceChars, QStringLiteral("、，；,;"));
        QCOMPARE(rule->middleReplaceCount, 1);
    }
}

// Each row edits a copy of one line and says whether it should still equal the original. Timing,
// layout flags and the text block count; ASS fields, tags, identity, character and dubbing do not.
void TestSubCtx::lineEquality_data()
{
    QTest::addColumn<DialogEdit>("edit");
    QTest::addColumn<bool>("equal");

    // Two lines with different styles are still equal, so code that must notice a style change has
    // to compare assFields itself.
    QTest::newRow("ASS fields") << DialogEdit([](SubtitleDialog& d) {
        d.assFields.insert("Style", "Top");
    }) << true;
    QTest::newRow("tags") << DialogEdit([](SubtitleDialog& d) { d.tags.append(qMakePair(QString(), QStringLiteral("lyrics"))); })
                          << true;
    QTest::newRow("id, key, character") << DialogEdit([](SubtitleDialog& d) {
        d.id = "42";
        d.key = "{k}";
        d.character = "Ann";
    }) << true;
    QTest::newRow("dubbing") << DialogEdit([](SubtitleDialog& d) {
        d.dubTrans.status = 3;
        d.cloneOrigin.voiceId = "v";
    }) << true;
    QTest::newRow("start") << DialogEdit([](SubtitleDialog& d) { d.start = 1; }) << false;
    QTest::newRow("end") << DialogEdit([](SubtitleDialog& d) { d.end = 1; }) << false;
    QTest::newRow("vertical") << DialogEdit([](SubtitleDialog& d) { d.vertical = true; })
                              << false;
    QTest::newRow("ruby flag") << DialogEdit([](SubtitleDialog& d) { d.hasRuby = true; })
                               << false;
    QTest::newRow("translation") << DialogEdit([](SubtitleDialog& d) {
        d.ext.translation = "x";
    }) << false;
    // Index 0 relies on the finding that lineEquality() puts into the base line; the piece and
    // ruby rows depend on it in the same way.
    QTest::newRow("spelling finding") << DialogEdit([](SubtitleDialog& d) {
        d.ext.originalSpelling[0].to = 5;
    }) << false;
    QTest::newRow("piece draw text") << DialogEdit([](SubtitleDialog& d) {
        d.ext.translationPieces[0].drawText = "other";
    }) << false;
    QTest::newRow("piece item") << DialogEdit([](SubtitleDialog& d) {
        d.ext.translationPieces[0].items[0].hori = true;
    }) << false;
    QTest::newRow("vertical attributes") << DialogEdit([](SubtitleDialog& d) {
        d.ext.vertAttr.insert("x", 1);
    }) << false;
    // The items match the base, but they are filed under 3 and 4 instead of 1 and 2, and the map
    // keys take part in the comparison.
    QTest::newRow("same ruby items under other ids") << DialogEdit([](SubtitleDialog& d) {
        d.ext.ruby.setItems({{3, rubyItem(1, "か")}, {4, rubyItem(2, "な")}});
    }) << false;
    // Edits a copy of the map and sets it back. The 1 is a map key, not a position; the value goes
    // from 12 to 13.
    QTest::newRow("ruby attribute value") << DialogEdit([](SubtitleDialog& d) {
        auto items = d.ext.ruby.items();
        items[1].attributes.insert("ruby_fs", 13);
        d.ext.ruby.setItems(items);
    }) << false;
}

void TestSubCtx::lineEquality()
{
    QFETCH(DialogEdit, edit);
    QFETCH(bool, equal);

    SubtitleDialog base;
    // The base needs a spelling finding, a piece with an item, and ruby under keys 1 and 2, or the
    // indexed edits would have nothing to change.
    base.ext.originalSpelling.append({0, 3, 1, "teh"});
    SubCtx::AssPiece piece;
    piece.compileTag = "{\\fs20}";
    piece.drawText = "漢字";
    piece.items.append({"漢", 1, false});
    base.ext.translationPieces.append(piece);
    base.ext.ruby.setItems({{1, rubyItem(1, "か")}, {2, rubyItem(2, "な")}});

    SubtitleDialog changed = base;
    // Confirms that an untouched copy is equal; otherwise a row expecting false could pass because
    // of a bad copy.
    QVERIFY(changed == base);
    edit(changed);
    QCOMPARE(changed == base, equal);
    // The != operator is tested separately, since it could disagree with ==.
    QCOMPARE(changed != base, !equal);
}

void TestSubCtx::voiceCharacterEquality_data()
{
    using Edit = CharacterEdit;
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<bool>("equal");

    // The verified flag and the sample list are left out of the comparison, while the name, actor
    // settings, clone voice and checksum count.
    QTest::newRow("verified flag") << Edit([](SubCtx::VoiceCharacter& c) {
        c.track.verified = true;
    }) << true;
    QTest::newRow("samples") << Edit([](SubCtx::VoiceCharacter& c) {
        c.track.samples.append({"a", "b", "u", 0, 10});
    }) << true;
    QTest::newRow("name") << Edit([](SubCtx::VoiceCharacter& c) { c.name = "B"; }) << false;
    QTest::newRow("actor pitch") << Edit([](SubCtx::VoiceCharacter& c) {
        c.actor.pitch = 1.2;
    }) << false;
    QTest::newRow("actor audition") << Edit([](SubCtx::VoiceCharacter& c) {
        c.actor.audition = "x";
    }) << false;
    QTest::newRow("clone voice") << Edit([](SubCtx::VoiceCharacter& c) {
        c.track.voiceId = "v2";
    }) << false;
    QTest::newRow("clone md5") << Edit([](SubCtx::VoiceCharacter& c) {
        c.track.cloneUpdateMd5 = "m";
    }) << false;
}

void TestSubCtx::voiceCharacterEquality()
{
    using Edit = CharacterEdit;
    QFETCH(Edit, edit);
    QFETCH(bool, equal);

    SubCtx::VoiceCharacter base;
    base.name = "A";
    base.actor.voice = "zh-1";
    base.track.voiceId = "v1";
    SubCtx::VoiceCharacter changed = base;
    edit(changed);
    QCOMPARE(changed == base, equal);
}

// The ruby attribute is a QObject, which Qt does not make copyable, so its copy operations are its
// own. They carry the items across and leave the parent and object name behind.
void TestSubCtx::rubyAttributeCopies()
{
    QObject owner;
    SubExtRubyAttribute source;
    source.setParent(&owner);
    source.setObjectName("source");
    const QMap<int, SubExtRubyItem> items = {{1, rubyItem(1, "か")}, {2, rubyItem(2, "な")}};
    source.setItems(items);

    const SubExtRubyAttribute copy(source);
    QCOMPARE(copy.items(), items);
    // A copied parent would list the copy among its children and delete it, although the copy
    // lives on the stack or inside a line.
    QVERIFY(copy.parent() == nullptr);
    QVERIFY(copy.objectName().isEmpty());
    QVERIFY(copy == source);

    SubExtRubyAttribute assigned;
    assigned = source;
    QCOMPARE(assigned.items(), items);
    QVERIFY(assigned.parent() == nullptr);

    // Assigning through a reference to itself must leave both the items and the parent in place.
    SubExtRubyAttribute& self = source;
    source = self;
    QCOMPARE(source.items(), items);
    QCOMPARE(source.parent(), &owner);

    SubtitleDialog dialog;
    dialog.ext.ruby = source;
    // Copying a line copies its ruby member too, so the parent rule has to hold through that path
    // as well.
    const SubtitleDialog copiedLine = dialog;
    QCOMPARE(copiedLine.ext.ruby.items(), items);
    QVERIFY(copiedLine.ext.ruby.parent() == nullptr);
    // Takes the stack object out of the owner's children, which a QObject deletes along with
    // itself.
    source.setParent(nullptr);
}

void TestSubCtx::streamRoundTrip()
{
    const SubtitleDialog source = sampleDialog();
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << source;
    }
    SubtitleDialog read;
    QDataStream in(bytes);
    in >> read;
    QCOMPARE(in.status(), QDataStream::Ok);
    // Reaching the end shows that the reader took exactly as many bytes as the writer produced.
    QVERIFY(in.atEnd());
    QCOMPARE(read.start, source.start);
    QCOMPARE(read.end, source.end);
    QCOMPARE(read.ext.translation, source.ext.translation);
    // The lone surrogate has no valid UTF-8 form, so this would fail if the text were converted on
    // the way.
    QCOMPARE(read.ext.original, source.ext.original);
    QCOMPARE(read.assFields, source.assFields);
    QCOMPARE(read.tags, source.tags);
    QCOMPARE(read.character, source.character);
}

void TestSubCtx::streamFillsOnlyItsMembers()
{
    SubtitleDialog source = sampleDialog();
    // These members are not part of the stream; they get values here so that a leak into the
    // target would be visible.
    source.id = "server-1";
    source.key = "{source}";
    source.dubTrans.status = 3;
    source.postils.append({"check", "ann", "7", QDateTime()});
    source.corpus.speaker = "A";
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << source;
    }

    // Into a default line: nothing but the streamed members comes along.
    SubtitleDialog fresh;
    {
        // A new stream starts again at the first byte, so the same bytes can fill a second line.
        QDataStream in(bytes);
        in >> fresh;
    }
    QVERIFY(fresh.id.isNull());
    QVERIFY(fresh.key.isNull());
    QCOMPARE(fresh.dubTrans.status, 0);
    QVERIFY(fresh.postils.isEmpty());
    QVERIFY(fresh.corpus.speaker.isNull());
    QCOMPARE(fresh.torder, 1);

    // Into an existing line: its own key, id and dubbing stay.
    SubtitleDialog existing;
    existing.key = "{existing}";
    existing.id = "server-2";
    existing.cloneTrans.voiceId = "voice";
    existing.torder = 2;
    {
        QDataStream in(bytes);
        in >> existing;
    }
    // Reading into a line replaces its streamed members and leaves its identity, dubbing and order
    // untouched.
    QCOMPARE(existing.key, QStringLiteral("{existing}"));
    QCOMPARE(existing.id, QStringLiteral("server-2"));
    QCOMPARE(existing.cloneTrans.voiceId, QStringLiteral("voice"));
    QCOMPARE(existing.torder, 2);
    QCOMPARE(existing.start, source.start);
    QCOMPARE(existing.character, source.character);
}

// The clipboard layout is a 32-bit count followed by the lines back to back, with no separators. A
// line that read too much or too little would spoil the ones after it.
void TestSubCtx::clipboardForm()
{
    QList<SubtitleDialog> lines = {sampleDialog(), SubtitleDialog(), sampleDialog()};
    // Makes the third line differ from the first, so a mix-up in order is noticed; the middle one
    // covers default values.
    lines[2].start = 9000;
    lines[2].tags.clear();

    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // The cast fixes the width at 32 bits, which the reader must match.
        out << qint32(lines.size());
        for (const SubtitleDialog& line : lines)
            out << line;
    }

    QDataStream in(bytes);
    qint32 count = 0;
    in >> count;
    QCOMPARE(count, 3);
    for (int i = 0; i < count; ++i) {
        SubtitleDialog line;
        in >> line;
        QCOMPARE(line.start, lines[i].start);
        QCOMPARE(line.ext.original, lines[i].ext.original);
        QCOMPARE(line.assFields, lines[i].assFields);
        QCOMPARE(line.tags, lines[i].tags);
    }
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
}

void TestSubCtx::cutOffStreamLeavesLine()
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << sampleDialog();
    }
    // Cuts into the end of the data, so the earlier members could still be read in full. The
    // target must stay unchanged even then, which means nothing may be stored before the whole
    // line has been read.
    bytes.chop(3);

    SubtitleDialog line;
    line.start = 77;
    line.ext.translation = "keep";
    QDataStream in(bytes);
    in >> line;
    QCOMPARE(in.status(), QDataStream::ReadPastEnd);
    QCOMPARE(line.start, 77);
    QCOMPARE(line.ext.translation, QStringLiteral("keep"));
    QVERIFY(line.tags.isEmpty());

    SubtitleDialog fromNothing;
    // The braces keep this from being parsed as a function declaration.
    QDataStream empty(QByteArray{});
    empty >> fromNothing;
    QVERIFY(fromNothing == SubtitleDialog());
}

void TestSubCtx::metaTypesRegistered()
{
    // Looked up by name before anything asks for the ids, so the names come from start-up.
    const QList<QPair<const char*, int (*)()>> types = {
        {"SubCtx::SubtitleDialog", typeId<SubtitleDialog>},
        {"QList<SubCtx::SubtitleDialog>", typeId<QList<SubtitleDialog>>},
        {"SubCtx::SubPunctProcessInfo", typeId<SubCtx::SubPunctProcessInfo>},
        {"SubCtx::VoiceCharacter", typeId<SubCtx::VoiceCharacter>},
        {"SubCtx::SubtitleVoiceCharacters", typeId<SubCtx::SubtitleVoiceCharacters>},
        {"SubCtx::VoiceTrack", typeId<SubCtx::VoiceTrack>},
        {"SubCtx::VoiceActor", typeId<SubCtx::VoiceActor>},
        {"SubCtx::VoiceTrackUploadContent", typeId<SubCtx::VoiceTrackUploadContent>},
    };
    // Collects every name lookup before the first typeId call, because that call registers its
    // type and would hide a missing start-up registration.
    QList<int> byName;
    for (const auto& type : types)
        byName.append(QMetaType::type(type.first));
    for (int i = 0; i < types.size(); ++i) {
        QVERIFY2(byName[i] != QMetaType::UnknownType, types[i].first);
        QCOMPARE(byName[i], types[i].second());
    }
}

QTEST_GUILESS_MAIN(TestSubCtx)
#include "tst_subctx.moc"
