def message
text = "first line
  second keeps its place, do
third"
label = 'it''s'
sql = %Q(
SELECT * FROM t WHERE a = "x" -- if
)
say "#{name} says \"end\""
done
end
