// The text an edit control holds, apart from its window: the code page 932
// bytes, the lines they make (hard breaks at "\r\n", soft ones where a
// wrapping edit runs out of width), the caret and the selection as byte
// positions that always fall between characters, and one level of undo.
// It knows the font only as the widths of its characters.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace emu::controls {

struct EditLine {
    int start = 0;   // its first byte
    int end = 0;     // past its last byte, its line break excluded
    bool hard = true;   // ends in "\r\n" (or the text's end), not in a wrap
};

struct EditText {
    std::string text;
    int anchor = 0;   // the selection's fixed end
    int caret = 0;    // its moving end, where the caret stands
    bool multiLine = false;
    bool password = false;   // every character is drawn as one narrow '*'
    int wrapWidth = 0;       // pixels; 0: lines break only at "\r\n"
    int narrow = 8, wide = 16;   // the font's widths
    int tabChars = 8;            // tab stops every so many narrow widths
    std::vector<EditLine> lines{EditLine{}};

    // One level of undo: what the text and selection were before the last
    // change (a run of typing counts as one change).
    std::string undoText;
    int undoAnchor = 0, undoCaret = 0;
    bool canUndo = false;
    bool typingRun = false;   // the next typed character joins the last change

    int size() const { return static_cast<int>(text.size()); }
    int selStart() const { return anchor < caret ? anchor : caret; }
    int selEnd() const { return anchor < caret ? caret : anchor; }
    bool hasSel() const { return anchor != caret; }

    // Characters
    int charLen(int pos) const;     // 1 or 2 bytes; 0 at the end
    int snap(int pos) const;        // the boundary at or before pos
    int next(int pos) const;        // the next boundary (a line break is one step)
    int prev(int pos) const;
    int wordLeft(int pos) const;
    int wordRight(int pos) const;

    // Lines, after relayout()
    void relayout();
    int lineCount() const { return static_cast<int>(lines.size()); }
    int lineOf(int pos) const;
    int lineIndex(int line) const { return lines[static_cast<size_t>(line)].start; }
    int lineLength(int line) const {
        const EditLine& l = lines[static_cast<size_t>(line)];
        return l.end - l.start;
    }
    // Pixels from the line's start to pos, and the boundary nearest to x.
    int xOf(int line, int pos) const;
    int posAt(int line, int x) const;
    int lineWidth(int line) const { return xOf(line, lines[static_cast<size_t>(line)].end); }

    // Changes. setSel snaps both ends; replaceSel puts the caret after what
    // it inserted. Neither checks a limit: the window does.
    void setSel(int anchorPos, int caretPos);
    void replaceSel(const std::string& with, bool typing);
    void setText(const std::string& t);
    void undo();
    void emptyUndo() { canUndo = false, typingRun = false, undoText.clear(); }
    std::string selected() const { return text.substr(selStart(), selEnd() - selStart()); }

private:
    int width(int pos, int x) const;   // the advance of the character at pos
    int lineStartBefore(int pos) const;
};

}  // namespace emu::controls
