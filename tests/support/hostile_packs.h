#pragma once

#include <QByteArray>
#include <cstdint>
#include <string>

namespace lumenfold::testing {

// Packs made to cost a reader far more than their size warrants, laid out
// by hand (the pack writer would never write them). Members are named
// "frame_0000.png", "frame_0001.png", ... so that a frame group lists them.

std::string BombMemberName(int index);

// A raw deflate stream of `size` zero bytes, about 1/1030 of that size.
QByteArray DeflatedZeros(std::uint32_t size);

// `entries` directory entries that all point at one local header and one
// deflate stream of `claimed` zero bytes.
QByteArray SharedStreamBomb(int entries, std::uint32_t claimed);

// `members` members whose data overlap without sharing a start: each one's
// data begins with a stored block that quotes the next member's local
// header, so that it runs on through the next member's data to one common
// stream of `kernel` zero bytes at the end. Every member inflates in full.
QByteArray OverlapBomb(int members, std::uint32_t kernel);

// `members` members of a few compressed bytes each (a stream of 1 KiB of
// zeros) whose directory entries claim `claimed` bytes apiece.
QByteArray RatioBomb(int members, std::uint32_t claimed);

// `members` members, each its own honest stream of `size` zero bytes.
QByteArray ZeroStreams(int members, std::uint32_t size);

// One deflated member holding `bytes` whose directory entry states
// `claimed` uncompressed bytes: its stream is whole and then ends.
QByteArray OverstatedMember(const std::string& name, const QByteArray& bytes,
                            std::uint32_t claimed);

}  // namespace lumenfold::testing
