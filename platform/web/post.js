// Appended to the program's JavaScript: the player's storage (the folder main.cpp mounts)
// starts to open while the program downloads, since the game reads its settings first thing.
if (typeof indexedDB !== 'undefined') IDBFS.getDB('/storage', function() {});
