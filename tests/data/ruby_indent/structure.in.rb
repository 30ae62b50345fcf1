module Shapes
class Circle
def initialize(r)
@r = r
end

def area
if @r > 0
3.14 * @r * @r
elsif @r == 0
0
else
raise "negative"
end
end
def kind; :circle; end
        # a comment goes to its level
def describe(x)
case x
when 1 then "one"
when 2
"two"
else
"many"
end
end
def safe
begin
work
rescue StandardError => e
log e
ensure
done
end
end
def each_item
[1, 2].each do |i|
puts i if i > 1
end
@items.map { |i| i * 2 }
@items.each {
|i| puts i
}
total = [
1,
2
]
list << total
end
end
end
