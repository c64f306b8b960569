/*
 * Builds one ID3 record per file from the typed mass values and the file's own tag, then writes
 * it. Write_ID3_Tag calls the complete callback with the last block it read. The file's own values
 * come from that block, with no second open.
 */
#include "tags/MassTagWriting.h"

#include "common/clsMP3Info.h"
#include "common/modMP3Details.h"

namespace tags {

namespace {

QString typedOrOwn(const QString& typed, const QString& own)
{
    return typed.isEmpty() ? own : typed;
}

}  // namespace

bool Write_Mass_Tag(const QString& path, const MassTagValues& values)
{
    // The file's own values come from the block the writer reads: one open per file.
    const auto complete = [&](modMP3Details::ID3Tag& tag, const QByteArray& lastBlock) {
        clsMP3Info own;
        own.setFromLastBytes(path, lastBlock);
        tag.Title = own.Title();
        tag.Artist = typedOrOwn(values.artist, own.Artist());
        tag.Album = typedOrOwn(values.album, own.Album());
        // The year is cut after the choice, so a typed or own "19999" is written as "1999".
        tag.Year = typedOrOwn(values.year, own.Year()).left(4);
        tag.Comment = typedOrOwn(values.comment, own.Comment());
    };
    // Any code outside 0..255, such as -1, selects KeepOwn. The 0 then put in tag.Genre is not
    // written as the genre.
    const bool keep = values.genre < 0 || values.genre > 255;
    modMP3Details::ID3Tag tag;
    tag.Genre = std::uint8_t(keep ? 0 : values.genre);
    return modMP3Details::Write_ID3_Tag(path, tag,
                                        keep ? modMP3Details::GenreByte::KeepOwn : modMP3Details::GenreByte::FromTag,
                                        complete);
}

}  // namespace tags
