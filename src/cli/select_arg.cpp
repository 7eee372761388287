/*
 * Splits --select values into element ids. TakeSelectIds takes the argument words that follow
 * until one starts with "-", and AddSelectIds cuts each word at commas, failing on any empty
 * piece.
 */
#include "cli/select_arg.h"

bool AddSelectIds(const std::string& text, std::vector<std::string>* ids, std::string* error) {
  std::size_t from = 0;
  for (;;) {
    const std::size_t comma = text.find(',', from);
    // With no comma the length passed is npos, so substr takes the rest of the text. A trailing or
    // doubled comma ("a," or "a,,b") yields an empty id.
    std::string id = text.substr(from, comma == std::string::npos ? comma : comma - from);
    if (id.empty()) {
      *error = "--select: '" + text + "' holds an empty id";
      return false;
    }
    ids->push_back(std::move(id));
    if (comma == std::string::npos) return true;
    from = comma + 1;
  }
}

bool TakeSelectIds(const std::vector<std::string>& args, std::size_t* i,
                   std::vector<std::string>* ids, std::string* error) {
  bool any = false;
  // rfind("-", 0) != 0 means the word does not start with "-". The first option word stops the
  // loop, and *i stays on the last id taken.
  while (*i + 1 < args.size() && args[*i + 1].rfind("-", 0) != 0) {
    if (!AddSelectIds(args[++*i], ids, error)) return false;
    any = true;
  }
  if (!any) *error = "--select needs at least one id";
  return any;
}
