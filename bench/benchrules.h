// The rules the benchmarks' key sets are made of, in the editor's form: five
// kinds in turn (a key, a selection, a sequence, a pause, text), about 2.4
// codes a rule.
#pragma once

namespace benchrules {

inline const char* ruleLine(int i)
{
    static const char* const lines[] = {
        "Ctrl+J\t-->\tCtrl+A\t// line start\r\n",
        "Ctrl+Shift+K\t-->\tShift+End\t// select\r\n",
        "A B\t-->\tEnter\t// \r\n",
        "Alt+F1\t-->\t<sleep1.5>\t// wait\r\n",
        "Ctrl+K\t-->\t\x82\xa0\t// text\r\n",
    };
    return lines[i % 5];
}

}  // namespace benchrules
