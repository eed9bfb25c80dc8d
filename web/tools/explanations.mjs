// The explanations for learners as the page shows them: each language's
// section of doc/explanations.md ("# English", "# Magyarul") turned into HTML
// and written as a script, explanations-LANG.js, that the page loads when its
// panel is first opened (a script, not a fetched file, so that the page works
// opened from disk too).
//   node explanations.mjs MARKDOWN FOLDER
// The markdown is the few constructs the file uses: headings, paragraphs,
// lists with lines that go on indented, tables, fenced code, and inline code,
// bold, italic and links.
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const SECTIONS = { English: 'en', Magyarul: 'hu' };
// Italic in the English text is a Hungarian word or name, except these words
// and any phrase of plain ASCII words (emphasis).
const ENGLISH_ITALICS = new Set(['bucket', 'chain']);
// The column of a table, under this heading, that holds Hungarian.
const HUNGARIAN_COLUMN = 'Hungarian';

const escape = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');

function isHungarian(text) {
  if (/[^\x00-\x7f]/.test(text)) return true;
  return !/\s/.test(text.trim()) && !ENGLISH_ITALICS.has(text.trim());
}

// A line's inline markup; in English text, Hungarian italics get their lang.
function inline(text, language) {
  return text
    .split(/(`[^`]*`)/)
    .map((piece, index) => {
      if (index % 2) return `<code>${escape(piece.slice(1, -1))}</code>`;
      return escape(piece)
        .replace(/\*\*(.+?)\*\*/g, '<strong>$1</strong>')
        .replace(/\*(.+?)\*/g, (_, words) =>
          language === 'en' && isHungarian(words) ? `<i lang="hu">${words}</i>` : `<em>${words}</em>`,
        )
        .replace(/\[([^\]]+)\]\(([^)]+)\)/g, (_, words, target) =>
          // The page's own address holds its place: only links out of it.
          /^https?:/.test(target) ? `<a href="${target}">${words}</a>` : words,
        );
    })
    .join('');
}

// A heading's id, as the markdown's own anchors are made, behind a prefix of
// the page's.
const slug = (text) =>
  'explained-' +
  text
    .toLowerCase()
    .replace(/[^\p{L}\p{N} -]/gu, '')
    .replace(/ /g, '-');

const cells = (line) =>
  line
    .trim()
    .replace(/^\||\|$/g, '')
    .split('|')
    .map((cell) => cell.trim());

function table(lines, language) {
  const [head, , ...body] = lines.map(cells);
  const hungarian = head.indexOf(HUNGARIAN_COLUMN);
  // A table whose first heading is empty names its rows in its first column.
  const rowHeadings = head[0] === '';
  const cell = (text, column, tag) => {
    const lang = column === hungarian && tag === 'td' && language !== 'hu' ? ' lang="hu"' : '';
    const scope = tag === 'th' ? (column === 0 && rowHeadings ? ' scope="row"' : ' scope="col"') : '';
    return `<${tag}${scope}${lang}>${inline(text, language)}</${tag}>`;
  };
  // The corner above the row headings is no heading.
  const tag = (header, column) => (column === 0 && rowHeadings ? (header ? 'td' : 'th') : header ? 'th' : 'td');
  const row = (texts, header) => '<tr>' + texts.map((text, column) => cell(text, column, tag(header, column))).join('') + '</tr>';
  return (
    '<div class="table"><table><thead>' +
    row(head, true) +
    '</thead><tbody>' +
    body.map((texts) => row(texts, false)).join('') +
    '</tbody></table></div>'
  );
}

export function toHtml(markdown, language) {
  const lines = markdown.split('\n');
  const out = [];
  let i = 0;
  while (i < lines.length) {
    const line = lines[i];
    if (!line.trim()) {
      i++;
    } else if (line.startsWith('```')) {
      const code = [];
      for (i++; i < lines.length && !lines[i].startsWith('```'); i++) code.push(lines[i]);
      i++;
      out.push(`<pre><code>${escape(code.join('\n'))}</code></pre>`);
    } else if (/^#{2,4} /.test(line)) {
      const [, marks, text] = /^(#+) (.*)$/.exec(line);
      const level = marks.length + 1;
      out.push(`<h${level} id="${slug(text)}">${inline(text, language)}</h${level}>`);
      i++;
    } else if (line.startsWith('|')) {
      const rows = [];
      for (; i < lines.length && lines[i].startsWith('|'); i++) rows.push(lines[i]);
      out.push(table(rows, language));
    } else if (line.startsWith('- ')) {
      const items = [];
      for (; i < lines.length && (lines[i].startsWith('- ') || /^ {2}\S/.test(lines[i])); i++) {
        if (lines[i].startsWith('- ')) items.push(lines[i].slice(2));
        else items[items.length - 1] += ' ' + lines[i].trim();
      }
      out.push('<ul>' + items.map((item) => `<li>${inline(item, language)}</li>`).join('') + '</ul>');
    } else {
      const paragraph = [];
      for (; i < lines.length && lines[i].trim() && !/^(```|#|\||- )/.test(lines[i]); i++) paragraph.push(lines[i].trim());
      out.push(`<p>${inline(paragraph.join(' '), language)}</p>`);
    }
  }
  return out.join('\n');
}

// Each language's section: from its "# " heading to the next one.
export function sections(markdown) {
  const found = {};
  let language = null;
  let inCode = false;
  for (const line of markdown.split('\n')) {
    if (line.startsWith('```')) inCode = !inCode;
    const heading = !inCode && /^# (.*)$/.exec(line);
    if (heading) {
      language = SECTIONS[heading[1].trim()] || null;
      if (language) found[language] = [];
    } else if (language) {
      found[language].push(line);
    }
  }
  return Object.fromEntries(Object.entries(found).map(([name, body]) => [name, body.join('\n')]));
}

if (path.resolve(process.argv[1] || '') === fileURLToPath(import.meta.url)) {
  const [markdownFile, folder] = process.argv.slice(2);
  const found = sections(readFileSync(markdownFile, 'utf8'));
  for (const language of Object.values(SECTIONS)) {
    if (!found[language]) throw new Error(`${markdownFile}: no section for ${language}`);
    const html = toHtml(found[language], language);
    writeFileSync(
      path.join(folder, `explanations-${language}.js`),
      `(window.hashdemoExplanations ||= {})[${JSON.stringify(language)}] = ${JSON.stringify(html)};\n`,
    );
  }
}
