#pragma once

namespace qwd {

// The class-level state of the whole client in one place: the run state
// (`TempStore`), the player (`Me.my`), the `instance` pointers, the model
// manager's switches and collections, the endpoints and keys of the REST
// clients, the key-value store, the symbol library, the random source, the
// data directory and the settings copied in at start-up.
class ClassState {
 public:
  ClassState() = delete;

  // Puts every class-level field back to its value at process start: the
  // collections and the symbol library are emptied, the key-value store is
  // closed, the data directory goes back to the default, the random source
  // to the machine's. Call it only when no page, shell, facade or request is
  // alive (between tests, between scripted runs); objects alive at the call
  // would be left pointing at state they no longer own.
  static void resetAll();
};

}  // namespace qwd
