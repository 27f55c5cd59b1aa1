#pragma once
// Puts the KeyManager into the AssetDatabase from the key asset (KeyAssetFile::FileName under the
// content root). The game always gets a KeyManager: a missing or unreadable asset is one logged
// error naming the file and leaves every service not configured; an entry that does not decode is
// one logged error naming it and leaves that one key not configured. Keys are never logged.
#include <string_view>

class KeyManager;

class KeyManagerLoader {
public:
    // The KeyManager of the AssetDatabase, loading the asset first when there is none, so a
    // broken asset is reported once per run and not at every scene load.
    static KeyManager* LoadOnce();
    // Adds a KeyManager read from text (messages still name the asset's file). For tests and tools.
    static KeyManager* LoadText(std::string_view text);
};
