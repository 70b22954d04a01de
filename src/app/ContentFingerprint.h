#pragma once
#include <string>

// A digest of everything in a content folder that the simulation reads: every
// file, by its path and bytes, but the pictures and fonts (only drawn) and the
// scenarios (only read when played). Two folders with the same fingerprint run
// the same game. 16 hex digits, or empty when the folder cannot be read.
std::string ContentFingerprint(const std::string& contentDir);
