#pragma once
// Reads the ID3v1 tag of one song file (its last 128 bytes). A file without a tag gets a
// title, artist and album guessed from its file and folder names. Callers make a fresh object
// per file, set Filename once and read what they need.

#include <QByteArray>
#include <QString>

class clsMP3Info {
public:
    // The path last set, unchanged.
    QString Filename() const { return filename_; }
    // Reads the tag of that file. A path that is no MPEG audio file leaves every text empty.
    void setFilename(const QString& path);
    // The same from the file's last 128 bytes as the caller read them (anything else, such as
    // an empty block for a shorter file, counts as no tag).
    void setFromLastBytes(const QString& path, const QByteArray& block);

    // The texts of a tag block, and the bytes each comes from.
    enum class TagPart { Title, Artist, Album, Year, Comment, Genre };
    struct TagBytes {
        int offset;
        int width;
    };
    static TagBytes BytesOf(TagPart part);
    // Whether setFromLastBytes takes the block as a tag.
    static bool IsTagBlock(const QByteArray& block);
    // One text of such a block as the getter gives it after setFromLastBytes.
    static QString TagText(const QByteArray& block, TagPart part);

    // The held texts with blanks (and only blanks) removed from both ends.
    QString Title() const;
    QString Artist() const;
    QString Genre() const;
    QString Album() const;
    QString Year() const;
    QString Comment() const;

    // Whether the path holds ".mp3", ".mp2" or ".mp1" anywhere, case ignored: only such paths
    // are read at all.
    static bool Has_MPEG_Name(const QString& path);

private:
    // Reads a path already found to be a regular file with an MPEG name.
    void setCheckedFilename(const QString& path);
    void clearFields();

    friend struct clsMP3InfoProbe;  // tests reach the name rules without files on disk

    struct Guess {
        QString title;
        QString artist;
        QString album;
    };

    // An existing regular file (hidden ones too) whose path holds ".mp3", ".mp2" or ".mp1",
    // case ignored anywhere in the path.
    static bool Is_MPEG_Audio_File(const QString& path);
    static Guess Guess_Tag_From_Filename(const QString& path);
    static int Count_Delimiters(const QString& text, const QString& delimiter);
    // The folder part and the file name joined by " - " in place of the last "/", each with its
    // blanks trimmed.
    static QString Join_Folder_And_Name(const QString& path);

    QString filename_;
    QString title_;
    QString artist_;
    QString album_;
    QString year_;
    QString comment_;
    QString genre_;
};
