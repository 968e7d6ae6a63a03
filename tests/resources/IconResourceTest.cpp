// The window's icon as the Qt back end finds it: compiled into the program under
// ":/quillmark/MAINICON/", one PNG per size, the same bytes as the committed files.
#include <QDir>
#include <QFile>
#include <QTest>

#include <cstdint>

namespace {

std::uint32_t BigEndian32(const QByteArray& bytes, qsizetype at) {
    std::uint32_t value = 0;
    for (qsizetype i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes.at(at + i));
    return value;
}

} // namespace

class TIconResourceTest : public QObject {
    Q_OBJECT

private slots:
    void EverySizeIsCompiledIn_data() {
        QTest::addColumn<int>("size");
        for (const int size : {16, 32, 48, 256})
            QTest::newRow(QByteArray::number(size).constData()) << size;
    }

    void EverySizeIsCompiledIn() {
        QFETCH(int, size);
        QFile resource(QStringLiteral(":/quillmark/MAINICON/%1.png").arg(size));
        QVERIFY2(resource.open(QIODevice::ReadOnly), qPrintable(resource.errorString()));
        const QByteArray bytes = resource.readAll();

        QVERIFY(bytes.size() > 24);
        QCOMPARE(bytes.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
        QCOMPARE(bytes.mid(12, 4), QByteArray("IHDR"));
        QCOMPARE(BigEndian32(bytes, 16), static_cast<std::uint32_t>(size));
        QCOMPARE(BigEndian32(bytes, 20), static_cast<std::uint32_t>(size));

        QFile committed(QStringLiteral(QUILLMARK_ICON_PNG_DIR "/quillmark-%1.png").arg(size));
        QVERIFY2(committed.open(QIODevice::ReadOnly), qPrintable(committed.errorString()));
        QCOMPARE(bytes, committed.readAll());
    }

    // The window asks for these names; a file under another name would never be shown.
    void OnlyTheseNamesUnderThePrefix() {
        const QStringList names =
            QDir(QStringLiteral(":/quillmark/MAINICON")).entryList(QDir::Files, QDir::Name);
        QCOMPARE(names, QStringList({"16.png", "256.png", "32.png", "48.png"}));
    }
};

QTEST_GUILESS_MAIN(TIconResourceTest)
#include "IconResourceTest.moc"
