class Report
attr_reader :rows

private def helper
1
end

protected def other(a,
b)
a + b
end

memoize def cached
compute
end

def area = width * height
def ==(other) = other.is_a?(Report)
def twice(x) = x * 2

def label
x = if rows.empty?
"none"
else
"#{rows.size} rows"
end
y = case x
when "none" then 0
else 1
end
z = begin
Integer(x)
rescue ArgumentError
nil
end
w = while false do end
[x, y, z, w]
end

def render(out)
out.write(<<~EOS) do |written|
  <<NOT_A_HEREDOC
  if this were code
EOS
written.close
end
puts "see <<EOS for details"
# text = <<~EOS
data = <<EOS
  EOS
  end
EOS
data
end

def literals
a = %w[
  do end
]
b = %r{
  if (\d+)
}x
c = /end
do/
d = "#{
  [1, 2].map do |i| i end
}"
e = ?"
f = $"
g = 'don''t'
h = 6
h /= 2
h %= 2
[a, b, c, d, e, f, g, h]
end

%w[
  first second
].each do |name|
define_method(name) { name }
end

def tally(list)
list.each_with_index.select { |x, i| i.even? }
.map { |x, _| x }
end
end
