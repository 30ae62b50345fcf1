# Checks re-indented Ruby files against their originals with Ruby's own parser.
#
#   ruby same_program.rb list LIST_FILE
#     writes the paths of the standard library's .rb files, one a line
#   ruby same_program.rb compare MANIFEST REPORT
#     MANIFEST holds lines "original<TAB>re-indented<TAB>outcome"; REPORT gets
#     "key value" lines: parsable, accepted, refused, changed, open_literal
#
# A re-indented file is the same program when Ripper's tree without positions
# is the same, the code tokens are the same, each line differs at most in the
# blanks at its start and end, lines that begin inside a literal, a
# here-document or a =begin block are byte for byte the same, and so is the
# data after __END__.
require 'ripper'
require 'rbconfig'

def without_positions(node)
  return node unless node.is_a?(Array)
  if node.size == 3 && node[0].is_a?(Symbol) && node[0].to_s.start_with?('@') &&
     node[2].is_a?(Array) && node[2].size == 2 && node[2].all?(Integer)
    return [node[0], node[1]]
  end
  node.map { |child| without_positions(child) }
end

# Tokens that hold what a literal or a comment block says, byte for byte.
LITERAL_TOKENS = %i[on_tstring_content on_tstring_end on_heredoc_end on_embdoc_beg on_embdoc
                    on_embdoc_end on_words_sep on_ignored_sp on_regexp_end on_label_end].freeze
BLANK_TOKENS = %i[on_sp on_ignored_sp].freeze
TRIMMED_TOKENS = %i[on_nl on_ignored_nl on_comment].freeze

def line_starts(source)
  starts = [0]
  source.each_byte.with_index { |b, i| starts << i + 1 if b == 10 }
  starts
end

# Line numbers (from 1) whose first byte lies inside a literal's token.
def literal_lines(source, tokens)
  starts = line_starts(source)
  lines = {}
  tokens.each do |(line, column), type, text, _|
    next unless LITERAL_TOKENS.include?(type)
    from = starts[line - 1] + column
    to = from + text.bytesize
    number = line
    number += 1 while number < starts.size && starts[number] < to
    (line..number).each do |n|
      start = starts[n - 1]
      lines[n] = true if start >= from && start < to
    end
  end
  lines
end

def code_tokens(tokens)
  tokens.reject { |_, type, _, _| BLANK_TOKENS.include?(type) }.map do |_, type, text, _|
    [type, TRIMMED_TOKENS.include?(type) ? text.sub(/[ \t\f\v\r\n]*\z/, '') : text]
  end
end

def data_part(source)
  at = source.index(/^__END__\r?$/)
  at ? source[at..] : ''
end

BLANKS = /\A[ \t\f\v]*|[ \t\f\v\r]*\z/.freeze

# Why the re-indented text is not the same program, or nil.
def difference(before, after)
  tree = without_positions(Ripper.sexp(before))
  return 'the original does not parse' unless tree
  return 'the result does not parse' unless (after_tree = Ripper.sexp(after))
  return 'the parse tree changed' unless tree == without_positions(after_tree)
  before_tokens = Ripper.lex(before)
  return 'the tokens changed' unless code_tokens(before_tokens) == code_tokens(Ripper.lex(after))
  return 'the data after __END__ changed' unless data_part(before) == data_part(after)
  old_lines = before.split("\n", -1)
  new_lines = after.split("\n", -1)
  new_lines.pop if new_lines.size == old_lines.size + 1 && new_lines.last.empty?
  return 'the number of lines changed' unless old_lines.size == new_lines.size
  kept = literal_lines(before, before_tokens)
  old_lines.each_with_index do |old, i|
    new = new_lines[i]
    if kept[i + 1]
      return "line #{i + 1} inside a literal changed" unless old == new
    elsif old.gsub(BLANKS, '') != new.gsub(BLANKS, '')
      return "line #{i + 1} changed more than its blanks"
    end
  end
  nil
end

def read(path)
  File.binread(path).force_encoding(Encoding::UTF_8)
end

case ARGV[0]
when 'list'
  root = RbConfig::CONFIG['rubylibdir']
  File.write(ARGV[1], Dir.glob(File.join(root, '**', '*.rb')).sort.join("\n") + "\n")
when 'compare'
  counts = Hash.new(0)
  $VERBOSE = nil
  File.readlines(ARGV[1], chomp: true).each do |entry|
    original, reindented, outcome = entry.split("\t")
    before = read(original)
    begin
      RubyVM::InstructionSequence.compile(before)
    rescue SyntaxError
      next
    end

    counts['parsable'] += 1
    case outcome
    when 'refused'
      counts['refused'] += 1
      puts "refused: #{original}"
      next
    when 'open_literal'
      counts['open_literal'] += 1
      puts "ends inside a literal: #{original}"
    end
    counts['accepted'] += 1
    after = read(reindented)
    next if after == before

    why = difference(before, after)
    next unless why

    counts['changed'] += 1
    puts "changed: #{original}: #{why}"
  end
  File.write(ARGV[2], %w[parsable accepted refused changed open_literal]
                        .map { |key| "#{key} #{counts[key]}\n" }.join)
else
  abort 'usage: same_program.rb list LIST | compare MANIFEST REPORT'
end
